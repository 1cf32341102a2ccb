// Renders a fixed stretch of output so that callgrind can count instructions per voice and
// frame: MixerInstructions <voices> <resampled 0|1> <frames>.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/audio/MixVoices.h"

int main(int argc, char** argv) {
    const int voices = argc > 1 ? atoi(argv[1]) : 128;
    const bool resampled = argc > 2 && atoi(argv[2]) != 0;
    const unsigned frames = argc > 3 ? static_cast<unsigned>(atoi(argv[3])) : 44100;
    MixVoices mix(voices, resampled);
    std::vector<int16_t> out(1024 * 2);
    for (unsigned done = 0; done < frames; done += 1024) DirectSoundMixerRender(out.data(), 1024);
    printf("%d voices, %s, %u frames\n", mix.count(), resampled ? "resampled" : "device format", frames);
    return 0;
}
