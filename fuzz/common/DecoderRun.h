#pragma once
// Drives a sound decoder over one input the two ways the audio library does: as a sound (open
// without a buffer, then loadAll) and as a stream (open with a small buffer, then reads, with
// a rewind at the end as a looping stream does). Each decoder gets its own memory stream, which
// it takes over once open succeeds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"
#include "Contract.h"
#include "Streams/MemoryInputStream.h"

namespace DecoderRun {

inline void check(bool condition, const char* what) { checkContract(condition, "decoder", what); }

// The decoder of one open, with the stream given back when the open fails.
template <typename Create, typename Destroy>
void runOnce(Create create, Destroy destroy, const uint8_t* data, size_t size, float seconds, bool asSound) {
    auto* input = new MemoryInputStream;
    if (input->initialize(false, data, size).fail(1)) {
        delete input;
        return;
    }
    SoundDecoder* decoder = create();
    AudioSampleData sample{};
    if (!decoder->open(input, &sample, seconds)) {
        destroy(decoder);
        delete input;
        return;
    }
    check(sample.format.wFormatTag == WAVE_FORMAT_PCM, "an opened sound is PCM");
    check(sample.size <= mSOUND_DECODER_MAX_BUFFER, "the buffer stays within the limit");
    if (asSound) {
        if (decoder->loadAll(&sample)) check(sample.data != nullptr, "loadAll gives a buffer");
    } else {
        check(sample.data != nullptr && sample.size > 0, "a stream gets a buffer");
        // A few segments, starting over at the end as a looping stream does.
        bool restarted = false;
        for (int segment = 0; segment < 6; ++segment) {
            const int read = decoder->read(&sample);
            check(read >= 0 && static_cast<uint32_t>(read) <= sample.size, "a read fits the buffer");
            if (read > 0) {
                restarted = false;
                continue;
            }
            if (restarted || !decoder->rewind()) break;
            restarted = true;
        }
    }
    destroy(decoder);  // frees the stream and the PCM too
}

}  // namespace DecoderRun
