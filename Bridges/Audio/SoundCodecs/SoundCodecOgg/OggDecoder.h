#pragma once
// Ogg Vorbis decoder on libvorbisfile. Ogg files are played only as streams: the decoder cannot
// load a whole file, reports every file as looping and starts again from the beginning when the
// data runs out. Uses the ordinary allocator.
#include <vorbis/vorbisfile.h>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"

class OggDecoder final : public SoundDecoder {
public:
    OggDecoder();
    ~OggDecoder() override;
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    bool open(InputStream* input, AudioSampleData* out, float seconds) override;
    bool rewind() override;
    int read(AudioSampleData* target) override;
    bool loadAll(AudioSampleData*) override { return false; }
    bool isLooping() override { return true; }

private:
    // Whether the samples of a link of a chained file are in the format given at open.
    bool linkHasTheFormat(int link);

    uint8_t* buffer;
    uint32_t bufferSize;
    InputStream* input;
    uint8_t opened;
    alignas(8) OggVorbis_File vorbis;
    // The format given at open: the first link's.
    int channels;
    long rate;
};
