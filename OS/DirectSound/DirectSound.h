#pragma once
// The DirectSound 8 subset the audio library calls, declared from its documented behaviour and
// implemented by a software mixer on one SDL2 audio device (44 100 Hz, stereo, 16 bits).
//
// Interfaces are abstract classes whose virtual functions follow the documented slot order.
// Objects are reference counted: Release frees them when the count reaches zero.
//
// Thread safety: every method may be called from any thread. Lock hands out pointers into the
// buffer's memory; writing them is the caller's business, as on the platform (write the part
// the play cursor is not in).
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
#else
#include "OS/Multimedia/WaveFormat.h"
#include "OS/Win32/WinTypes.h"

#if defined(_WIN32)
#define DSOUND_API __declspec(dllexport)
#else
#define DSOUND_API __attribute__((visibility("default")))
#endif

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef GUID IID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const GUID* LPCGUID;

inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr GUID DS3DALG_DEFAULT = GUID_NULL;
inline constexpr GUID DSDEVID_DefaultPlayback = {
    0xDEF00000, 0x9C6D, 0x47ED, {0xAA, 0xF1, 0x4D, 0xDA, 0x8F, 0x2B, 0x5C, 0x03}};
inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr GUID IID_IDirectSound8 = {
    0xC50A7E93, 0xF395, 0x4834, {0x9E, 0xF6, 0x7F, 0xA9, 0x9D, 0xE5, 0x09, 0x66}};
inline constexpr GUID IID_IDirectSoundBuffer = {
    0x279AFA85, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr GUID IID_IDirectSoundNotify = {
    0xB0210783, 0x89CD, 0x11D0, {0xAF, 0x08, 0x00, 0xA0, 0xC9, 0x25, 0xCD, 0x16}};

// Results. HRESULT is wider than 32 bits here, so each code is sign-extended from 32 bits to
// keep FAILED() true for it.
#define DSOUND_HRESULT(code) ((HRESULT)(int32_t)(uint32_t)(code))
#define DS_OK ((HRESULT)0)
#define DSERR_ALLOCATED DSOUND_HRESULT(0x8878000A)
#define DSERR_CONTROLUNAVAIL DSOUND_HRESULT(0x8878001E)
#define DSERR_INVALIDPARAM DSOUND_HRESULT(0x80070057)
#define DSERR_INVALIDCALL DSOUND_HRESULT(0x88780032)
#define DSERR_GENERIC DSOUND_HRESULT(0x80004005)
#define DSERR_PRIOLEVELNEEDED DSOUND_HRESULT(0x88780046)
#define DSERR_OUTOFMEMORY DSOUND_HRESULT(0x8007000E)
#define DSERR_BADFORMAT DSOUND_HRESULT(0x88780064)
#define DSERR_UNSUPPORTED DSOUND_HRESULT(0x80004001)
#define DSERR_NODRIVER DSOUND_HRESULT(0x88780078)
#define DSERR_ALREADYINITIALIZED DSOUND_HRESULT(0x88780082)
#define DSERR_NOAGGREGATION DSOUND_HRESULT(0x80040110)
#define DSERR_BUFFERLOST DSOUND_HRESULT(0x88780096)
#define DSERR_UNINITIALIZED DSOUND_HRESULT(0x887800AA)
#define DSERR_NOINTERFACE DSOUND_HRESULT(0x80004002)

// Cooperative levels.
#define DSSCL_NORMAL 0x00000001u
#define DSSCL_PRIORITY 0x00000002u
#define DSSCL_EXCLUSIVE 0x00000003u
#define DSSCL_WRITEPRIMARY 0x00000004u

// Buffer capabilities.
#define DSBCAPS_PRIMARYBUFFER 0x00000001u
#define DSBCAPS_STATIC 0x00000002u
#define DSBCAPS_LOCHARDWARE 0x00000004u
#define DSBCAPS_LOCSOFTWARE 0x00000008u
#define DSBCAPS_CTRL3D 0x00000010u
#define DSBCAPS_CTRLFREQUENCY 0x00000020u
#define DSBCAPS_CTRLPAN 0x00000040u
#define DSBCAPS_CTRLVOLUME 0x00000080u
#define DSBCAPS_CTRLPOSITIONNOTIFY 0x00000100u
#define DSBCAPS_STICKYFOCUS 0x00004000u
#define DSBCAPS_GLOBALFOCUS 0x00008000u
#define DSBCAPS_GETCURRENTPOSITION2 0x00010000u

#define DSBPLAY_LOOPING 0x00000001u
#define DSBSTATUS_PLAYING 0x00000001u
#define DSBSTATUS_BUFFERLOST 0x00000002u
#define DSBSTATUS_LOOPING 0x00000004u
#define DSBLOCK_FROMWRITECURSOR 0x00000001u
#define DSBLOCK_ENTIREBUFFER 0x00000002u

#define DSBVOLUME_MIN (-10000)
#define DSBVOLUME_MAX 0
#define DSBPAN_LEFT (-10000)
#define DSBPAN_CENTER 0
#define DSBPAN_RIGHT 10000
#define DSBFREQUENCY_MIN 100
#define DSBFREQUENCY_MAX 200000
#define DSBSIZE_MIN 4
#define DSBSIZE_MAX 0x0FFFFFFF
#define DSBPN_OFFSETSTOP 0xFFFFFFFFu

#define DSCAPS_PRIMARYMONO 0x00000001u
#define DSCAPS_PRIMARYSTEREO 0x00000002u
#define DSCAPS_PRIMARY8BIT 0x00000004u
#define DSCAPS_PRIMARY16BIT 0x00000008u
#define DSCAPS_CONTINUOUSRATE 0x00000010u
#define DSCAPS_SECONDARYMONO 0x00000100u
#define DSCAPS_SECONDARYSTEREO 0x00000200u
#define DSCAPS_SECONDARY8BIT 0x00000400u
#define DSCAPS_SECONDARY16BIT 0x00000800u

// 96 bytes.
struct DSCAPS {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwMinSecondarySampleRate;
    DWORD dwMaxSecondarySampleRate;
    DWORD dwPrimaryBuffers;
    DWORD dwMaxHwMixingAllBuffers;
    DWORD dwMaxHwMixingStaticBuffers;
    DWORD dwMaxHwMixingStreamingBuffers;
    DWORD dwFreeHwMixingAllBuffers;
    DWORD dwFreeHwMixingStaticBuffers;
    DWORD dwFreeHwMixingStreamingBuffers;
    DWORD dwMaxHw3DAllBuffers;
    DWORD dwMaxHw3DStaticBuffers;
    DWORD dwMaxHw3DStreamingBuffers;
    DWORD dwFreeHw3DAllBuffers;
    DWORD dwFreeHw3DStaticBuffers;
    DWORD dwFreeHw3DStreamingBuffers;
    DWORD dwTotalHwMemBytes;
    DWORD dwFreeHwMemBytes;
    DWORD dwMaxContigFreeHwMemBytes;
    DWORD dwUnlockTransferRateHwBuffers;
    DWORD dwPlayCpuOverheadSwBuffers;
    DWORD dwReserved1;
    DWORD dwReserved2;
};
typedef DSCAPS* LPDSCAPS;
static_assert(sizeof(DSCAPS) == 96, "DSCAPS is 96 bytes");

struct DSBCAPS {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwUnlockTransferRate;
    DWORD dwPlayCpuOverhead;
};
typedef DSBCAPS* LPDSBCAPS;

// 36 bytes on a 32-bit build; the pointer makes it wider here. dwSize is sizeof(DSBUFFERDESC).
struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID guid3DAlgorithm;
};
typedef DSBUFFERDESC* LPDSBUFFERDESC;
typedef const DSBUFFERDESC* LPCDSBUFFERDESC;

struct DSBPOSITIONNOTIFY {
    DWORD dwOffset;
    HANDLE hEventNotify;
};
typedef const DSBPOSITIONNOTIFY* LPCDSBPOSITIONNOTIFY;

class IUnknown {
public:
    virtual HRESULT WINAPI QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG WINAPI AddRef() = 0;
    virtual ULONG WINAPI Release() = 0;
};

class IDirectSoundBuffer : public IUnknown {
public:
    virtual HRESULT WINAPI GetCaps(LPDSBCAPS caps) = 0;
    // Byte offsets; either pointer may be null.
    virtual HRESULT WINAPI GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) = 0;
    virtual HRESULT WINAPI GetFormat(LPWAVEFORMATEX format, DWORD sizeAllocated, LPDWORD sizeWritten) = 0;
    virtual HRESULT WINAPI GetVolume(LONG* volume) = 0;
    virtual HRESULT WINAPI GetPan(LONG* pan) = 0;
    virtual HRESULT WINAPI GetFrequency(LPDWORD frequency) = 0;
    virtual HRESULT WINAPI GetStatus(LPDWORD status) = 0;
    virtual HRESULT WINAPI Initialize(IUnknown* directSound, LPCDSBUFFERDESC description) = 0;
    virtual HRESULT WINAPI Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2,
                                LPDWORD bytes2, DWORD flags) = 0;
    virtual HRESULT WINAPI Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT WINAPI SetCurrentPosition(DWORD newPosition) = 0;
    virtual HRESULT WINAPI SetFormat(LPCWAVEFORMATEX format) = 0;
    // Hundredths of a decibel of attenuation, DSBVOLUME_MIN (silence) to DSBVOLUME_MAX.
    virtual HRESULT WINAPI SetVolume(LONG volume) = 0;
    // Hundredths of a decibel: negative attenuates the right channel, positive the left.
    virtual HRESULT WINAPI SetPan(LONG pan) = 0;
    virtual HRESULT WINAPI SetFrequency(DWORD frequency) = 0;
    virtual HRESULT WINAPI Stop() = 0;
    virtual HRESULT WINAPI Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) = 0;
    virtual HRESULT WINAPI Restore() = 0;
};
typedef IDirectSoundBuffer* LPDIRECTSOUNDBUFFER;

class IDirectSoundNotify : public IUnknown {
public:
    // Each event is set when the play cursor passes its offset (DSBPN_OFFSETSTOP: when the buffer
    // stops). Only while the buffer is stopped.
    virtual HRESULT WINAPI SetNotificationPositions(DWORD count, LPCDSBPOSITIONNOTIFY positions) = 0;
};
typedef IDirectSoundNotify* LPDIRECTSOUNDNOTIFY;

class IDirectSound8 : public IUnknown {
public:
    virtual HRESULT WINAPI CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                                             IUnknown* outer) = 0;
    virtual HRESULT WINAPI GetCaps(LPDSCAPS caps) = 0;
    virtual HRESULT WINAPI DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPDIRECTSOUNDBUFFER* duplicate) = 0;
    // Any non-null window is accepted: the mixer does not need it.
    virtual HRESULT WINAPI SetCooperativeLevel(HWND window, DWORD level) = 0;
    virtual HRESULT WINAPI Compact() = 0;
    virtual HRESULT WINAPI GetSpeakerConfig(LPDWORD config) = 0;
    virtual HRESULT WINAPI SetSpeakerConfig(DWORD config) = 0;
    virtual HRESULT WINAPI Initialize(LPCGUID device) = 0;
    virtual HRESULT WINAPI VerifyCertification(LPDWORD certified) = 0;
};
typedef IDirectSound8* LPDIRECTSOUND8;

extern "C" {
// `device` null or DSDEVID_DefaultPlayback. DSERR_NODRIVER when no audio device opens.
DSOUND_API HRESULT WINAPI DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* directSound, IUnknown* outer);
}
#endif
