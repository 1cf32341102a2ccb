#include "Bridges/Audio/SoundCodecs/SoundCodecWav/WavDecoder.h"

#include <cstring>

#include "Bridges/Audio/SoundCodecs/StreamBridge.h"
#include "Platform/Memory.h"

namespace {

const char* const TAG = "SoundCodecWav";

// adwInfo's words are 32 bits even in 64-bit programs, so the stream's pointer is copied over
// the first two of them as bytes.
static_assert(sizeof(InputStream*) <= 2 * sizeof(MMIOINFO::adwInfo[0]),
              "a pointer fits in adwInfo[0] and [1]");

void keepStream(MMIOINFO& info, InputStream* input) { memcpy(info.adwInfo, &input, sizeof input); }

InputStream* keptStream(const MMIOINFO& info) {
    InputStream* input;
    memcpy(&input, info.adwInfo, sizeof input);
    return input;
}

// The mmio I/O procedure over the input stream kept in adwInfo.
LRESULT CALLBACK streamProcedure(LPSTR infoPointer, UINT message, LPARAM lParam1, LPARAM lParam2) {
    auto* info = reinterpret_cast<MMIOINFO*>(infoPointer);
    InputStream* input = keptStream(*info);
    LRESULT result;
    switch (message) {
    case MMIOM_READ: {
        const size_t read =
            lParam2 > 0 ? StreamBridge::readBytes(reinterpret_cast<void*>(lParam1), static_cast<size_t>(lParam2), 1, input)
                        : 0;
        result = read == 0 ? -1 : static_cast<LRESULT>(read);
        break;
    }
    case MMIOM_WRITE:
    case MMIOM_WRITEFLUSH:
        result = -1;
        break;
    case MMIOM_SEEK:
        // mmio takes the answer as the new position; -1 (also from tell) is the failure.
        if (StreamBridge::seekStream(input, static_cast<long>(lParam1), static_cast<int>(lParam2)) == -1) {
            result = -1;
        } else {
            const long position = StreamBridge::tellStream(input);
            result = position > 0x7FFFFFFFL ? -1 : static_cast<LRESULT>(position);
        }
        break;
    case MMIOM_OPEN:
    case MMIOM_CLOSE:
        return 0;
    case MMIOM_RENAME:
        return MMIOERR_FILENOTFOUND;
    default:
        return 0;
    }
    info->lDiskOffset = static_cast<LONG>(StreamBridge::tellStream(input));
    return result;
}

}  // namespace

void* WavDecoder::operator new(size_t size) { return mallocx(size, TAG); }

void WavDecoder::operator delete(void* block) { freex(block); }

WavDecoder::~WavDecoder() {
    if (opened) {
        delete input;
        freex(buffer);
    }
    if (file) mmioClose(file, 0);
    freex(format);
}

// Finds "data" inside the RIFF chunk from its start. A chunk that claims more bytes than the
// stream holds is cut to the whole sample frames that are there, so a truncated file plays what
// it has, and a stream that loops it starts every pass on a frame.
bool WavDecoder::findData() {
    if (mmioSeek(file, static_cast<LONG>(riff.dwDataOffset + 4), SEEK_SET) == -1) return false;
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return false;
    const LONG here = mmioSeek(file, 0, SEEK_CUR);
    const LONG end = mmioSeek(file, 0, SEEK_END);
    if (here < 0 || end < here || mmioSeek(file, here, SEEK_SET) != here) return false;
    if (static_cast<DWORD>(end - here) < chunk.cksize) {
        const DWORD present = static_cast<DWORD>(end - here);
        const DWORD frame = format && format->nBlockAlign ? format->nBlockAlign : 1;
        chunk.cksize = present - present % frame;
    }
    return true;
}

bool WavDecoder::open(InputStream* stream, AudioSampleData* out, float seconds) {
    input = stream;
    MMIOINFO info{};
    info.pIOProc = streamProcedure;
    keepStream(info, stream);
    file = mmioOpenA(nullptr, &info, MMIO_READ | MMIO_ALLOCBUF);
    unsigned char header[16];
    if (file && mmioDescend(file, &riff, nullptr, 0) == MMSYSERR_NOERROR && riff.ckid == FOURCC_RIFF &&
        riff.fccType == mmioFOURCC('W', 'A', 'V', 'E')) {
        chunk.ckid = mmioFOURCC('c', 'u', 'e', ' ');
        hasCue = mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR;
        chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
        if (mmioSeek(file, static_cast<LONG>(riff.dwDataOffset + 4), SEEK_SET) != -1 &&
            mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR && chunk.cksize >= 16 &&
            mmioRead(file, reinterpret_cast<HPSTR>(header), 16) == 16) {
            format = static_cast<WAVEFORMATEX*>(mallocx(sizeof(WAVEFORMATEX), TAG));
            memset(format, 0, sizeof(WAVEFORMATEX));
            memcpy(format, header, 16);
            format->cbSize = 0;
            if (format->wFormatTag == WAVE_FORMAT_PCM && mmioAscend(file, &chunk, 0) == MMSYSERR_NOERROR &&
                findData())
                opened = 1;
        }
    }
    if (opened && seconds != 0.0f) {
        const double bytes = double(seconds) * format->nBlockAlign * format->nSamplesPerSec;
        // A buffer of no size, or of more than any sound needs, means a broken header: refuse it
        // (and give the stream back to the caller, who deletes it).
        if (!(bytes >= 1.0) || bytes > mSOUND_DECODER_MAX_BUFFER) {
            opened = 0;
        } else {
            bufferSize = static_cast<uint32_t>(bytes);
            buffer = static_cast<uint8_t*>(mallocx(bufferSize, TAG));
        }
    }
    if (!opened) {
        if (file) mmioClose(file, 0);
        file = nullptr;
        return false;
    }
    out->format = *format;
    out->size = bufferSize;
    out->data = buffer;
    return true;
}

bool WavDecoder::rewind() { return file && findData(); }

int WavDecoder::read(AudioSampleData*) {
    if (!file || !buffer) return 0;
    const uint32_t count = bufferSize < chunk.cksize ? bufferSize : chunk.cksize;
    chunk.cksize -= count;
    MMIOINFO info;
    if (mmioGetInfo(file, &info, 0) != MMSYSERR_NOERROR) return 0;
    for (uint32_t done = 0; done < count;) {
        if (info.pchNext == info.pchEndRead) {
            if (mmioAdvance(file, &info, MMIO_READ) != MMSYSERR_NOERROR || info.pchNext == info.pchEndRead) return 0;
        }
        const uint32_t available = static_cast<uint32_t>(info.pchEndRead - info.pchNext);
        const uint32_t take = available < count - done ? available : count - done;
        memcpy(buffer + done, info.pchNext, take);
        info.pchNext += take;
        done += take;
    }
    if (mmioSetInfo(file, &info, 0) != MMSYSERR_NOERROR) return 0;
    return static_cast<int>(count);
}

bool WavDecoder::loadAll(AudioSampleData* target) {
    if (!file) return false;
    freex(buffer);
    bufferSize = chunk.cksize;
    buffer = static_cast<uint8_t*>(mallocx(bufferSize ? bufferSize : 1, TAG));
    target->data = buffer;
    target->size = bufferSize;
    return read(target) != 0;
}
