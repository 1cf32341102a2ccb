// Buffered RIFF file access over an I/O procedure.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "OS/Multimedia/Multimedia.h"

// Gives buffered, read-only access to files and walks the chunks of RIFF data in them. A handle
// carries an MMIOINFO whose procedure does the real opening, reading, seeking and closing, either
// the caller's own or the stdio one here. The functions above it work on a window of the file:
// lBufOffset is the file position of the buffer's first byte, pchNext the next byte to hand out,
// pchEndRead the end of the valid bytes. lDiskOffset follows the procedure's own position, which
// usually lies ahead of the reader's. Chunk descent and ascent are built on mmioRead and mmioSeek,
// so they work with or without a buffer.
struct HMMIO__ {
    MMIOINFO info;
    bool ownsBuffer;
    FILE* stdioFile;  // the named file's stream: adwInfo's 32-bit words cannot hold a pointer
};

namespace {

// The procedure for a named file, reading with stdio from the handle's stdioFile.
LRESULT CALLBACK fileProcedure(LPSTR infoPointer, UINT message, LPARAM lParam1, LPARAM lParam2) {
    auto* info = reinterpret_cast<MMIOINFO*>(infoPointer);
    // The stream is reached through info->hmmio, so mmioOpenA must set that field before it sends
    // MMIOM_OPEN.
    FILE*& file = info->hmmio->stdioFile;
    switch (message) {
    case MMIOM_OPEN: {
        file = fopen(reinterpret_cast<const char*>(lParam1), "rb");
        if (!file) return MMIOERR_CANNOTOPEN;
        info->lDiskOffset = 0;
        return 0;
    }
    case MMIOM_CLOSE:
        if (file) fclose(file);
        file = nullptr;
        return 0;
    case MMIOM_READ: {
        if (!file || lParam2 < 0 || info->lDiskOffset < 0) return -1;
        // Positions are LONG: a file reads as ending at the largest one (truncated there), so
        // the offset never overflows.
        const LONG room = 0x7FFFFFFF - info->lDiskOffset;
        // With lDiskOffset at 0x7FFFFFF0 the room is 15, so a request for 4096 bytes reads 15; the
        // next one has room 0 and returns 0, which callers take as the end of the file.
        const LPARAM count = lParam2 < room ? lParam2 : room;
        const size_t read = fread(reinterpret_cast<void*>(lParam1), 1, static_cast<size_t>(count), file);
        // A short read is not an error: the bytes that arrived are delivered, and -1 is kept for a
        // read that got nothing because the stream failed.
        if (read == 0 && ferror(file)) return -1;
        info->lDiskOffset += static_cast<LONG>(read);
        return static_cast<LRESULT>(read);
    }
    case MMIOM_SEEK: {
        if (!file || fseek(file, static_cast<long>(lParam1), static_cast<int>(lParam2)) != 0) return -1;
        const long position = ftell(file);
        if (position < 0 || position > 0x7FFFFFFFL) return -1;
        info->lDiskOffset = static_cast<LONG>(position);
        return position;
    }
    default:
        return -1;
    }
}

LRESULT send(HMMIO file, UINT message, LPARAM lParam1, LPARAM lParam2) {
    return file->info.pIOProc(reinterpret_cast<LPSTR>(&file->info), message, lParam1, lParam2);
}

bool buffered(HMMIO file) { return file->info.pchBuffer && file->info.cchBuffer > 0; }

// The reader's position, not the disk's. With lBufOffset 8192 and pchNext 100 bytes into the
// buffer it is 8292, although the disk already stands at the end of what was buffered.
LONG currentPosition(HMMIO file) {
    if (!buffered(file)) return file->info.lDiskOffset;
    return file->info.lBufOffset + static_cast<LONG>(file->info.pchNext - file->info.pchBuffer);
}

// Asks the procedure for `position`: the position it answers with (-1 on failure), which is where
// the file now is whatever lDiskOffset says.
LONG seekDisk(HMMIO file, LONG position) {
    // Sequential refills find the disk already in place, so they cost no seek message.
    if (file->info.lDiskOffset == position) return position;
    const LRESULT answer = send(file, MMIOM_SEEK, position, SEEK_SET);
    return answer < 0 || answer > 0x7FFFFFFF ? -1 : static_cast<LONG>(answer);
}

// Refills the buffer from the current position: false on a read error; at the end the buffer
// is left empty.
bool fillBuffer(HMMIO file) {
    MMIOINFO& info = file->info;
    // Taken before the two assignments below, which overwrite the fields it is computed from.
    // Since lBufOffset receives it, the position survives a failed refill and a later read tries
    // again from the same place.
    const LONG position = currentPosition(file);
    info.lBufOffset = position;
    info.pchNext = info.pchEndRead = info.pchBuffer;
    if (seekDisk(file, position) != position) return false;
    const LRESULT read = send(file, MMIOM_READ, reinterpret_cast<LPARAM>(info.pchBuffer), info.cchBuffer);
    // An answer larger than the buffer would put pchEndRead outside it, so it counts as a failure.
    if (read < 0 || read > info.cchBuffer) return false;
    info.pchEndRead = info.pchBuffer + read;
    return true;
}

uint32_t littleEndian32(const unsigned char* bytes) {
    return bytes[0] | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

}  // namespace

HMMIO WINAPI mmioOpenA(LPSTR name, LPMMIOINFO info, DWORD flags) {
    if (flags & (MMIO_WRITE | MMIO_READWRITE)) {
        if (info) info->wErrorRet = MMIOERR_CANNOTWRITE;  // reading only
        return nullptr;
    }
    // A caller's procedure may do without a name, which it receives as it stands in MMIOM_OPEN;
    // the stdio procedure needs one to open.
    const bool custom = info && info->pIOProc;
    if (!custom && !name) {
        if (info) info->wErrorRet = MMSYSERR_INVALPARAM;
        return nullptr;
    }
    auto* file = static_cast<HMMIO__*>(calloc(1, sizeof(HMMIO__)));
    if (!file) {
        if (info) info->wErrorRet = MMIOERR_OUTOFMEMORY;
        return nullptr;
    }
    // The whole record is copied so that a custom procedure finds the caller's other fields in it;
    // those the handle manages are overwritten below.
    if (info) file->info = *info;
    file->info.dwFlags = flags;
    file->info.pIOProc = custom ? info->pIOProc : fileProcedure;
    if (flags & MMIO_ALLOCBUF) {
        const LONG size = info && info->cchBuffer > 0 ? info->cchBuffer : MMIO_DEFAULTBUFFER;
        file->info.pchBuffer = static_cast<HPSTR>(malloc(size));
        file->info.cchBuffer = size;
        file->ownsBuffer = true;
        if (!file->info.pchBuffer) {
            free(file);
            if (info) info->wErrorRet = MMIOERR_OUTOFMEMORY;
            return nullptr;
        }
    } else if (!file->info.pchBuffer || file->info.cchBuffer <= 0) {
        // A pointer without a size, or a size without a pointer, makes the handle unbuffered. A
        // complete buffer from the caller is used but never freed here, because ownsBuffer stays
        // false.
        file->info.pchBuffer = nullptr;
        file->info.cchBuffer = 0;
    }
    // All pointers at the start mean no valid bytes, so the first read refills.
    file->info.pchNext = file->info.pchEndRead = file->info.pchEndWrite = file->info.pchBuffer;
    file->info.lBufOffset = 0;
    file->info.lDiskOffset = 0;
    file->info.hmmio = file;
    const LRESULT opened = send(file, MMIOM_OPEN, reinterpret_cast<LPARAM>(name), 0);
    if (opened != 0) {
        if (info) info->wErrorRet = static_cast<UINT>(opened);
        if (file->ownsBuffer) free(file->info.pchBuffer);
        free(file);
        return nullptr;
    }
    if (info) info->wErrorRet = 0;
    return file;
}

// The handle is freed even when the procedure reports a failed close, so it must not be used again
// whatever the result.
MMRESULT WINAPI mmioClose(HMMIO file, UINT) {
    if (!file) return MMSYSERR_INVALPARAM;
    const LRESULT closed = send(file, MMIOM_CLOSE, 0, 0);
    if (file->ownsBuffer) free(file->info.pchBuffer);
    free(file);
    return closed == 0 ? MMSYSERR_NOERROR : MMIOERR_CANNOTCLOSE;
}

LONG WINAPI mmioRead(HMMIO file, HPSTR buffer, LONG count) {
    if (!file || count < 0 || (count > 0 && !buffer)) return -1;
    MMIOINFO& info = file->info;
    if (!buffered(file)) {
        const LRESULT read = send(file, MMIOM_READ, reinterpret_cast<LPARAM>(buffer), count);
        return read < 0 || read > count ? -1 : static_cast<LONG>(read);
    }
    LONG total = 0;
    while (total < count) {
        LONG available = static_cast<LONG>(info.pchEndRead - info.pchNext);
        if (available <= 0) {
            // Bytes already copied are reported before an error: the caller gets a short count
            // now, and -1 if the next call fails at once.
            if (!fillBuffer(file)) return total > 0 ? total : -1;
            available = static_cast<LONG>(info.pchEndRead - info.pchNext);
            if (available <= 0) break;  // the end
        }
        const LONG take = available < count - total ? available : count - total;
        memcpy(buffer + total, info.pchNext, take);
        info.pchNext += take;
        total += take;
    }
    return total;
}

LONG WINAPI mmioSeek(HMMIO file, LONG offset, int origin) {
    if (!file || (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END)) return -1;
    MMIOINFO& info = file->info;
    if (!buffered(file)) {
        const LRESULT answer = send(file, MMIOM_SEEK, offset, origin);
        return answer < 0 || answer > 0x7FFFFFFF ? -1 : static_cast<LONG>(answer);
    }
    int64_t target;
    if (origin == SEEK_SET) {
        target = offset;
    } else if (origin == SEEK_CUR) {
        target = int64_t(currentPosition(file)) + offset;
    } else {
        // The procedure alone knows where the end is, so it is asked to seek there. That may move
        // the disk away from the buffered window, which seekDisk corrects at the next refill.
        target = send(file, MMIOM_SEEK, offset, SEEK_END);
    }
    if (target < 0 || target > 0x7FFFFFFF) return -1;
    const int64_t bufferEnd = int64_t(info.lBufOffset) + (info.pchEndRead - info.pchBuffer);
    // The end of the valid bytes counts as inside: with 8192 bytes buffered from 0, a seek to 8192
    // just uses up the buffer and the next read refills from there.
    if (target >= info.lBufOffset && target <= bufferEnd) {
        info.pchNext = info.pchBuffer + (target - info.lBufOffset);
        return static_cast<LONG>(target);
    }
    const LONG position = seekDisk(file, static_cast<LONG>(target));
    if (position == -1) return -1;
    // The buffer is left empty at the new position; nothing is read until it is needed.
    info.lBufOffset = position;
    info.pchNext = info.pchEndRead = info.pchBuffer;
    return position;
}

// Searches forward from the current position for a chunk; with no find flag the next one matches,
// whatever it is. On success the file stands at the chunk's data, or 4 bytes further for RIFF and
// LIST, whose form type has been read. On failure the chunk record is untouched, but the file
// position stays where the search stopped.
MMRESULT WINAPI mmioDescend(HMMIO file, LPMMCKINFO chunk, LPCMMCKINFO parent, UINT flags) {
    if (!file || !chunk) return MMSYSERR_INVALPARAM;
    const FOURCC wantedId = chunk->ckid;
    const FOURCC wantedType = chunk->fccType;
    // A parent with data at 8 and size 36 ends at 44, so a header starting at 36 still fits and
    // one at 37 does not. 64 bits keep the sum from wrapping for huge sizes.
    const int64_t parentEnd = parent ? int64_t(parent->dwDataOffset) + parent->cksize : INT64_MAX;
    for (;;) {
        const LONG start = currentPosition(file);
        if (start < 0 || int64_t(start) + 8 > parentEnd) return MMIOERR_CHUNKNOTFOUND;
        unsigned char header[8];
        if (mmioRead(file, reinterpret_cast<HPSTR>(header), 8) != 8) return MMIOERR_CHUNKNOTFOUND;
        const FOURCC id = littleEndian32(header);
        const DWORD size = littleEndian32(header + 4);
        const int64_t dataOffset = int64_t(start) + 8;
        FOURCC type = 0;
        const bool isList = id == FOURCC_RIFF || id == FOURCC_LIST;
        if (isList) {
            unsigned char form[4];
            if (mmioRead(file, reinterpret_cast<HPSTR>(form), 4) != 4) return MMIOERR_CHUNKNOTFOUND;
            type = littleEndian32(form);
        }
        bool match = true;
        if (flags & MMIO_FINDCHUNK) match = id == wantedId;
        if (flags & MMIO_FINDRIFF) match = id == FOURCC_RIFF && type == wantedType;
        if (flags & MMIO_FINDLIST) match = id == FOURCC_LIST && type == wantedType;
        if (match) {
            chunk->ckid = id;
            chunk->cksize = size;
            chunk->fccType = type;
            // For a list this is the offset of the form type, which cksize includes, so the record
            // can serve directly as the parent of a later descent.
            chunk->dwDataOffset = static_cast<DWORD>(dataOffset);
            chunk->dwFlags = 0;
            return MMSYSERR_NOERROR;
        }
        // Skip the chunk and its pad byte; a size that runs past the file ends the search, and so
        // does a seek that lands elsewhere (the search would go round for ever).
        const int64_t next = dataOffset + size + (size & 1);
        // A chunk starting at 12 with size 17 has its data at 20, and the next header is at 20 +
        // 17 + 1 = 38.
        if (next > 0x7FFFFFFF || next > parentEnd) return MMIOERR_CHUNKNOTFOUND;
        if (mmioSeek(file, static_cast<LONG>(next), SEEK_SET) != next) return MMIOERR_CHUNKNOTFOUND;
    }
}

// The target is computed from the chunk record alone, so it does not matter how much of the chunk
// was read. Data at 20 with size 16 leads to 36; with size 17, to 38 past the pad byte.
MMRESULT WINAPI mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT) {
    if (!file || !chunk) return MMSYSERR_INVALPARAM;
    const int64_t end = int64_t(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
    if (end > 0x7FFFFFFF || mmioSeek(file, static_cast<LONG>(end), SEEK_SET) != end)
        return MMIOERR_CANNOTSEEK;
    return MMSYSERR_NOERROR;
}

// The copy lets a caller consume bytes directly from pchNext up to pchEndRead, then hand back its
// advanced pchNext through mmioSetInfo or mmioAdvance.
MMRESULT WINAPI mmioGetInfo(HMMIO file, LPMMIOINFO info, UINT) {
    if (!file || !info) return MMSYSERR_INVALPARAM;
    *info = file->info;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI mmioSetInfo(HMMIO file, LPCMMIOINFO info, UINT) {
    if (!file || !info) return MMSYSERR_INVALPARAM;
    // Only the read position can be handed back, and only inside the valid bytes.
    if (info->pchNext < file->info.pchBuffer || info->pchNext > file->info.pchEndRead) return MMSYSERR_INVALPARAM;
    file->info.pchNext = info->pchNext;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI mmioAdvance(HMMIO file, LPMMIOINFO info, UINT flags) {
    if (!file) return MMSYSERR_INVALPARAM;
    if (!buffered(file)) return MMIOERR_UNBUFFERED;
    if (flags & MMIO_WRITE) return MMIOERR_CANNOTWRITE;
    if (info && mmioSetInfo(file, info, 0) != MMSYSERR_NOERROR) return MMSYSERR_INVALPARAM;
    // The refill starts at pchNext, so bytes the caller has not consumed are read again rather
    // than skipped. At the end of the file this still succeeds, with pchNext equal to pchEndRead;
    // callers must test for that to stop.
    if (!fillBuffer(file)) {
        // The failed refill has already emptied the buffer, so the caller's old pointers no longer
        // describe it.
        if (info) *info = file->info;
        return MMIOERR_CANNOTREAD;
    }
    if (info) *info = file->info;
    return MMSYSERR_NOERROR;
}
