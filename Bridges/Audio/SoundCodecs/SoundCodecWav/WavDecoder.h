#pragma once
// RIFF WAVE decoder over the mmio functions, reading through its own I/O procedure from the
// input stream. A "cue " chunk anywhere in the RIFF chunk marks the sound as looping.
#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"
#include "OS/Multimedia/Multimedia.h"

class WavDecoder final : public SoundDecoder {
public:
    // Decoders live in the base library's allocator under the plug-in's tag.
    static void* operator new(size_t size);
    static void operator delete(void* block);

    WavDecoder() = default;
    ~WavDecoder() override;
    WavDecoder(const WavDecoder&) = delete;
    WavDecoder& operator=(const WavDecoder&) = delete;

    bool open(InputStream* input, AudioSampleData* out, float seconds) override;
    bool rewind() override;
    int read(AudioSampleData* target) override;
    bool loadAll(AudioSampleData* target) override;
    bool isLooping() override { return hasCue != 0; }

private:
    bool findData();

    uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    InputStream* input = nullptr;
    uint8_t opened = 0;
    uint8_t hasCue = 0;
    HMMIO file = nullptr;
    MMCKINFO chunk{};  // the current sub-chunk; for "data", its size counts the bytes still to read
    MMCKINFO riff{};
    WAVEFORMATEX* format = nullptr;
};
