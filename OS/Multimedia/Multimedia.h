#pragma once
// The Windows multimedia calls the system makes: the buffered RIFF file functions (mmio) with
// custom I/O procedures, and PlaySoundA, which plays a WAV file on the DirectSound mixer.
//
// Thread safety: an mmio handle is used by one thread at a time. PlaySoundA may be called from
// any thread.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#include <mmsystem.h>
#else
#include "OS/Multimedia/WaveFormat.h"
#include "OS/Win32/WinTypes.h"

#if defined(_WIN32)
#define WINMM_API __declspec(dllexport)
#else
#define WINMM_API __attribute__((visibility("default")))
#endif

typedef UINT MMRESULT;
typedef DWORD FOURCC;
typedef char* HPSTR;
struct HMMIO__;
typedef HMMIO__* HMMIO;

#define mmioFOURCC(a, b, c, d) \
    ((FOURCC)(BYTE)(a) | ((FOURCC)(BYTE)(b) << 8) | ((FOURCC)(BYTE)(c) << 16) | ((FOURCC)(BYTE)(d) << 24))
#define FOURCC_RIFF mmioFOURCC('R', 'I', 'F', 'F')
#define FOURCC_LIST mmioFOURCC('L', 'I', 'S', 'T')

#define MMSYSERR_NOERROR 0
#define MMSYSERR_INVALPARAM 11
#define MMIOERR_BASE 256
#define MMIOERR_FILENOTFOUND (MMIOERR_BASE + 1)
#define MMIOERR_OUTOFMEMORY (MMIOERR_BASE + 2)
#define MMIOERR_CANNOTOPEN (MMIOERR_BASE + 3)
#define MMIOERR_CANNOTCLOSE (MMIOERR_BASE + 4)
#define MMIOERR_CANNOTREAD (MMIOERR_BASE + 5)
#define MMIOERR_CANNOTWRITE (MMIOERR_BASE + 6)
#define MMIOERR_CANNOTSEEK (MMIOERR_BASE + 7)
#define MMIOERR_CANNOTEXPAND (MMIOERR_BASE + 8)
#define MMIOERR_CHUNKNOTFOUND (MMIOERR_BASE + 9)
#define MMIOERR_UNBUFFERED (MMIOERR_BASE + 10)

// Open flags.
#define MMIO_READ 0x00000000u
#define MMIO_WRITE 0x00000001u
#define MMIO_READWRITE 0x00000002u
#define MMIO_ALLOCBUF 0x00010000u
#define MMIO_DEFAULTBUFFER 8192
// Descend flags.
#define MMIO_FINDCHUNK 0x0010u
#define MMIO_FINDRIFF 0x0020u
#define MMIO_FINDLIST 0x0040u
// I/O procedure messages.
#define MMIOM_READ 0
#define MMIOM_WRITE 1
#define MMIOM_SEEK 2
#define MMIOM_OPEN 3
#define MMIOM_CLOSE 4
#define MMIOM_WRITEFLUSH 5
#define MMIOM_RENAME 6

// `info` is the handle's MMIOINFO. A READ returns the bytes read (0 at the end, -1 on error); a
// SEEK returns the new file position, or -1 on failure. The procedure keeps lDiskOffset at its
// file position after every message.
typedef LRESULT(CALLBACK* LPMMIOPROC)(LPSTR info, UINT message, LPARAM lParam1, LPARAM lParam2);

// The buffer state of an open file: the valid bytes are pchBuffer .. pchEndRead, which start at
// file offset lBufOffset; the next byte to read is pchNext. adwInfo is free for the I/O
// procedure; its words are 32 bits even in 64-bit programs, so a pointer does not fit in one.
struct MMIOINFO {
    DWORD dwFlags;
    FOURCC fccIOProc;
    LPMMIOPROC pIOProc;
    UINT wErrorRet;
    HANDLE htask;
    LONG cchBuffer;
    HPSTR pchBuffer;
    HPSTR pchNext;
    HPSTR pchEndRead;
    HPSTR pchEndWrite;
    LONG lBufOffset;
    LONG lDiskOffset;
    DWORD adwInfo[3];
    DWORD dwReserved1;
    DWORD dwReserved2;
    HMMIO hmmio;
};
typedef MMIOINFO* LPMMIOINFO;
typedef const MMIOINFO* LPCMMIOINFO;

struct MMCKINFO {
    FOURCC ckid;
    DWORD cksize;
    FOURCC fccType;       // RIFF and LIST chunks only
    DWORD dwDataOffset;   // file offset of the chunk's data (of the form type for RIFF and LIST)
    DWORD dwFlags;
};
typedef MMCKINFO* LPMMCKINFO;
typedef const MMCKINFO* LPCMMCKINFO;

// PlaySoundA flags.
#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_NODEFAULT 0x0002u
#define SND_MEMORY 0x0004u
#define SND_LOOP 0x0008u
#define SND_NOSTOP 0x0010u
#define SND_PURGE 0x0040u
#define SND_ALIAS 0x00010000u
#define SND_FILENAME 0x00020000u

extern "C" {
// With `info` and its pIOProc, the procedure does the file access (`name` may be null); otherwise
// `name` is a file opened for reading. MMIO_ALLOCBUF gives a buffer of info->cchBuffer bytes (or
// MMIO_DEFAULTBUFFER). Null on failure, with the reason in info->wErrorRet when `info` is given.
WINMM_API HMMIO WINAPI mmioOpenA(LPSTR name, LPMMIOINFO info, DWORD flags);
WINMM_API MMRESULT WINAPI mmioClose(HMMIO file, UINT flags);
// The bytes read (0 at the end), or -1 on error.
WINMM_API LONG WINAPI mmioRead(HMMIO file, HPSTR buffer, LONG count);
// The new position, or -1. `origin` is SEEK_SET, SEEK_CUR or SEEK_END.
WINMM_API LONG WINAPI mmioSeek(HMMIO file, LONG offset, int origin);
// Reads the chunk header at the current position into `chunk` (with a FIND flag, skips chunks
// until one matches chunk->ckid / fccType) and leaves the position at its data. Within `parent`
// when given. MMIOERR_CHUNKNOTFOUND when the end (of the file or the parent) comes first.
WINMM_API MMRESULT WINAPI mmioDescend(HMMIO file, LPMMCKINFO chunk, LPCMMCKINFO parent, UINT flags);
// Moves to the end of `chunk` (past its pad byte).
WINMM_API MMRESULT WINAPI mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT flags);
// Direct access to the buffer: GetInfo copies the state out, the caller reads from pchNext up to
// pchEndRead, Advance refills the buffer from the current position, SetInfo hands pchNext back.
WINMM_API MMRESULT WINAPI mmioGetInfo(HMMIO file, LPMMIOINFO info, UINT flags);
WINMM_API MMRESULT WINAPI mmioSetInfo(HMMIO file, LPCMMIOINFO info, UINT flags);
WINMM_API MMRESULT WINAPI mmioAdvance(HMMIO file, LPMMIOINFO info, UINT flags);

// Plays a PCM WAV file (8 or 16 bits, mono or stereo, any rate) on the DirectSound mixer; a new
// sound replaces the one playing. `name` is a path of the process (relative to its working
// folder). Only a regular file of at most 16 MB is read. With SND_ASYNC the call returns TRUE at
// once and a thread of the library reads and plays the file in the background (a file that cannot
// be played then plays nothing); without it the file is read on the calling thread, FALSE when
// it cannot be played, and the call waits for the sound's end. A null name stops the sound. System
// sound aliases and SND_MEMORY are not supported (FALSE).
WINMM_API BOOL WINAPI PlaySoundA(LPCSTR name, HMODULE module, DWORD flags);
}
#endif
