// A plug-in for the stream tests ("log" files): its decoder gives endless silence, 16-bit stereo at
// 44.1 kHz, and logs when each read came. A stream's reads are its refills, asked for by the
// device's position notifications, so the log shows them on any device, the platform's
// DirectSound included, whose output a test cannot read.
#include <chrono>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"

namespace {

std::mutex logLock;
std::vector<int64_t> readTimes;  // steady_clock nanoseconds

class LogDecoder final : public SoundDecoder {
public:
    ~LogDecoder() override {
        delete input_;
        delete[] buffer_;
    }
    bool open(InputStream* input, AudioSampleData* out, float seconds) override {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = 44100;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 4;
        format.nAvgBytesPerSec = 44100 * 4;
        const uint32_t frames = static_cast<uint32_t>(seconds * 44100.0f);
        if (frames == 0) return false;
        input_ = input;
        size_ = frames * 4;
        buffer_ = new uint8_t[size_];
        out->format = format;
        out->size = size_;
        out->data = buffer_;
        return true;
    }
    bool rewind() override { return true; }
    int read(AudioSampleData*) override {
        memset(buffer_, 0, size_);
        const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
        std::lock_guard<std::mutex> guard(logLock);
        readTimes.push_back(now);
        return static_cast<int>(size_);
    }
    bool loadAll(AudioSampleData*) override { return false; }
    bool isLooping() override { return false; }

private:
    InputStream* input_ = nullptr;
    uint8_t* buffer_ = nullptr;
    uint32_t size_ = 0;
};

}  // namespace

extern "C" {

SOUND_CODEC_API SoundDecoder* CreateInstance() { return new (std::nothrow) LogDecoder; }

SOUND_CODEC_API void DestroyInstance(SoundDecoder* decoder) { delete decoder; }

// Copies up to `capacity` read times (steady_clock nanoseconds, oldest first) and empties the log;
// the number of reads logged.
SOUND_CODEC_API int TakeReadTimes(int64_t* times, int capacity) {
    std::lock_guard<std::mutex> guard(logLock);
    const int count = static_cast<int>(readTimes.size());
    for (int i = 0; i < count && i < capacity; ++i) times[i] = readTimes[static_cast<size_t>(i)];
    readTimes.clear();
    return count;
}
}
