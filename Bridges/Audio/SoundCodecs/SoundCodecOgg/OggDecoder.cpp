#include "Bridges/Audio/SoundCodecs/SoundCodecOgg/OggDecoder.h"

#include <climits>
#include <cstring>
#include <new>

#include "Bridges/Audio/SoundCodecs/StreamBridge.h"

namespace {

size_t readCallback(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    // libvorbisfile counts in items of `size` bytes.
    return StreamBridge::readBytes(buffer, size, count, static_cast<InputStream*>(source)) / size;
}

// The whole 64-bit offset is passed on: the stream's positions are `long`.
int seekCallback(void* source, ogg_int64_t offset, int origin) {
    return StreamBridge::seekStream(static_cast<InputStream*>(source), static_cast<long>(offset), origin);
}

int closeCallback(void* source) { return StreamBridge::closeStream(static_cast<InputStream*>(source)); }

long tellCallback(void* source) { return StreamBridge::tellStream(static_cast<InputStream*>(source)); }

}  // namespace

OggDecoder::OggDecoder() : buffer(nullptr), bufferSize(0), input(nullptr), opened(0), channels(0), rate(0) {
    memset(&vorbis, 0, sizeof(vorbis));
}

OggDecoder::~OggDecoder() {
    if (opened) {
        ov_clear(&vorbis);
        delete input;
        input = nullptr;
        delete[] buffer;
        buffer = nullptr;
    }
}

bool OggDecoder::open(InputStream* stream, AudioSampleData* out, float seconds) {
    input = stream;
    const ov_callbacks callbacks = {readCallback, seekCallback, closeCallback, tellCallback};
    if (ov_open_callbacks(stream, &vorbis, nullptr, 0, callbacks) < 0) return false;
    // Opening a chained file leaves libvorbisfile in its second link, whose samples would come
    // first: start from the first link, whose format the sound takes.
    if (ov_streams(&vorbis) > 1 && ov_raw_seek(&vorbis, 0) != 0) {
        ov_clear(&vorbis);
        return false;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels <= 0 || info->channels > 255 || info->rate <= 0 || info->rate > 0x7FFFFFFFL) {
        ov_clear(&vorbis);
        return false;
    }
    const uint32_t blockAlign = static_cast<uint32_t>(info->channels) * 2;
    if (seconds != 0.0f) {
        // The buffer follows the nominal (compressed) bit rate; a file that states none, or a
        // negative one, gets its buffer sized from the PCM rate instead.
        const double bytesPerSecond =
            info->bitrate_nominal > 0 ? double(info->bitrate_nominal) : double(info->rate) * blockAlign;
        const double wanted = double(seconds) * bytesPerSecond;
        const uint64_t unit = uint64_t(info->rate / 8) * uint64_t(info->channels);
        uint64_t size = wanted >= 1.0 && wanted <= double(mSOUND_DECODER_MAX_BUFFER) ? uint64_t(wanted) : 0;
        if (unit) size -= size % unit;
        // Whole frames only, so a segment never splits a sample.
        size -= size % blockAlign;
        if (size == 0 || unit == 0) {
            ov_clear(&vorbis);
            return false;
        }
        buffer = new (std::nothrow) uint8_t[size];
        if (!buffer) {
            ov_clear(&vorbis);
            return false;
        }
        bufferSize = static_cast<uint32_t>(size);
    }
    channels = info->channels;
    rate = info->rate;
    out->data = buffer;
    out->size = bufferSize;
    out->format.wFormatTag = WAVE_FORMAT_PCM;
    out->format.nChannels = static_cast<WORD>(info->channels);
    out->format.nSamplesPerSec = static_cast<DWORD>(info->rate);
    out->format.wBitsPerSample = 16;
    out->format.nBlockAlign = static_cast<WORD>(blockAlign);
    out->format.nAvgBytesPerSec = blockAlign * static_cast<DWORD>(info->rate);
    out->format.cbSize = 0;
    opened = 1;
    return true;
}

bool OggDecoder::linkHasTheFormat(int link) {
    const vorbis_info* info = ov_info(&vorbis, link);
    return info && info->channels == channels && info->rate == rate;
}

bool OggDecoder::rewind() { return opened && ov_raw_seek(&vorbis, 0) == 0; }

int OggDecoder::read(AudioSampleData* target) {
    if (!opened || !target || !target->data) return 0;
    uint32_t remaining = target->size;
    uint32_t total = 0;
    // Set when the decoder has just started over; a file that then still yields nothing is
    // damaged or empty, and the read ends with what it has.
    bool restarted = false;
    while (remaining != 0) {
        int section = 0;
        const int ask = remaining > INT_MAX ? INT_MAX : static_cast<int>(remaining);
        const long count = ov_read(&vorbis, reinterpret_cast<char*>(target->data) + total, ask, 0, 2, 1, &section);
        // A link of a chained file with another rate or channel count ends the sound too: it
        // plays in the first link's format, where those samples would come out at the wrong
        // pitch or with their channels mixed up.
        if (count > 0 && linkHasTheFormat(section)) {
            remaining -= static_cast<uint32_t>(count);
            total += static_cast<uint32_t>(count);
            restarted = false;
            continue;
        }
        // The end, or a decode error, which is treated like the end.
        if (restarted || !isLooping() || !rewind()) break;
        restarted = true;
    }
    return static_cast<int>(total);
}
