/*
 * Loads a file into memory, then walks it as a RIFF WAVE through mmio, with a custom I/O procedure
 * that serves mmio from those bytes. After the load the file itself is no longer touched, so
 * parsing works on a fixed copy whose size is known. The byte vector lives on the stack of the
 * loading call and is shared with the procedure by pointer, so the handle is closed before that
 * call returns.
 */
#include "OS/Multimedia/SoundFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Bytes {
    std::vector<char> data;
    size_t position = 0;
};

// The whole file, when it is a regular one of at most the limit. Opened without blocking, so a
// FIFO with no writer is seen for what it is instead of waiting for one.
bool readRegularFile(const char* name, Bytes* bytes) {
    const int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status;
    // Checked on the open descriptor, not the path, so the file measured is the one read. The sign
    // test comes before the unsigned cast. A file of exactly the limit passes.
    bool ok = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
              static_cast<uint64_t>(status.st_size) <= SoundFile::mMAX_SOUND_FILE_BYTES;
    if (ok) {
        bytes->data.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        // A file that shrank meanwhile gives what it still holds; one that grew, no more than
        // its size when it was opened.
        while (done < bytes->data.size()) {
            const ssize_t read = ::read(descriptor, bytes->data.data() + done, bytes->data.size() - done);
            if (read < 0 && errno == EINTR) continue;
            if (read <= 0) break;
            done += static_cast<size_t>(read);
        }
        // Drops the unfilled tail, so the vector's size is the end of file for the seeks and the
        // size cut below.
        bytes->data.resize(done);
    }
    close(descriptor);
    return ok;
}

// mmio over the bytes in memory; adwInfo's 32-bit words hold the pointer in the first two.
static_assert(sizeof(Bytes*) <= 2 * sizeof(DWORD), "a pointer fits in adwInfo[0] and [1]");

LRESULT CALLBACK memoryProcedure(LPSTR infoPointer, UINT message, LPARAM lParam1, LPARAM lParam2) {
    auto* info = reinterpret_cast<MMIOINFO*>(infoPointer);
    Bytes* bytes;
    memcpy(&bytes, info->adwInfo, sizeof bytes);
    switch (message) {
    case MMIOM_OPEN:
    case MMIOM_CLOSE:
        return 0;
    case MMIOM_READ: {
        if (lParam2 < 0) return -1;
        // Cannot wrap: a read advances by at most what is left, and a seek past the end is
        // refused, so the position never exceeds the size.
        const size_t left = bytes->data.size() - bytes->position;
        const size_t count = static_cast<size_t>(lParam2) < left ? static_cast<size_t>(lParam2) : left;
        memcpy(reinterpret_cast<void*>(lParam1), bytes->data.data() + bytes->position, count);
        bytes->position += count;
        info->lDiskOffset = static_cast<LONG>(bytes->position);
        return static_cast<LRESULT>(count);
    }
    case MMIOM_SEEK: {
        const long long base = lParam2 == SEEK_CUR ? static_cast<long long>(bytes->position)
                               : lParam2 == SEEK_END ? static_cast<long long>(bytes->data.size())
                                                     : 0;
        const long long target = base + static_cast<long long>(lParam1);
        // The end itself is a valid position, where a read gives 0. With 100 bytes, -4 from
        // SEEK_END gives 96, while +1 is refused and leaves the position alone.
        if (target < 0 || target > static_cast<long long>(bytes->data.size())) return -1;
        bytes->position = static_cast<size_t>(target);
        info->lDiskOffset = static_cast<LONG>(target);
        return static_cast<LRESULT>(target);
    }
    default:
        return -1;
    }
}

}  // namespace

// `sound` should come in with null `data`: a failure after the open frees whatever it holds.
bool readSoundFile(const char* name, SoundFile* sound) {
    Bytes bytes;
    if (!name || !readRegularFile(name, &bytes)) return false;
    MMIOINFO info{};
    info.pIOProc = memoryProcedure;
    Bytes* pointer = &bytes;
    memcpy(info.adwInfo, &pointer, sizeof pointer);
    HMMIO file = mmioOpenA(nullptr, &info, MMIO_READ | MMIO_ALLOCBUF);
    if (!file) return false;
    bool ok = false;
    MMCKINFO riff{}, chunk{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    unsigned char fmt[16];
    if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR) {
        chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
        if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR && chunk.cksize >= 16 &&
            mmioRead(file, reinterpret_cast<HPSTR>(fmt), 16) == 16) {
            // The 16 bytes fill the record up to wBitsPerSample; cbSize lies beyond them and is
            // set by hand.
            memcpy(&sound->format, fmt, 16);
            sound->format.cbSize = 0;
            chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
            if (sound->format.wFormatTag == WAVE_FORMAT_PCM && mmioAscend(file, &chunk, 0) == MMSYSERR_NOERROR &&
                mmioSeek(file, riff.dwDataOffset + 4, SEEK_SET) != -1 &&
                mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR) {
                // Asked of mmio, since its buffer reads ahead and bytes.position may be further
                // on.
                const LONG here = mmioSeek(file, 0, SEEK_CUR);
                const LONG end = static_cast<LONG>(bytes.data.size());
                DWORD size = chunk.cksize;
                // If the header claims 1000 bytes but 203 remain, size becomes 203, and with
                // 4-byte frames the next line makes it 200.
                if (here >= 0 && end >= here && DWORD(end - here) < size) size = DWORD(end - here);
                if (sound->format.nBlockAlign) size -= size % sound->format.nBlockAlign;
                sound->data = static_cast<char*>(malloc(size ? size : 1));
                if (sound->data && size > 0 && mmioRead(file, sound->data, static_cast<LONG>(size)) == LONG(size)) {
                    sound->bytes = size;
                    ok = true;
                }
            }
        }
    }
    mmioClose(file, 0);
    if (!ok) {
        free(sound->data);
        sound->data = nullptr;
        sound->bytes = 0;
    }
    return ok;
}
