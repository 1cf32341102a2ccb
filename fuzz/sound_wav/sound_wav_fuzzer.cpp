// Arbitrary bytes as a WAV file through the WAV plug-in's decoder and the mmio RIFF reader under
// it, as a sound and as a stream.
#include <cstddef>
#include <cstdint>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"
#include "DecoderRun.h"

extern "C" SoundDecoder* CreateInstance();
extern "C" void DestroyInstance(SoundDecoder* decoder);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecoderRun::runOnce(CreateInstance, DestroyInstance, data, size, 0.0f, true);
    // 50 ms keeps the stream buffer small whatever rate the header claims.
    DecoderRun::runOnce(CreateInstance, DestroyInstance, data, size, 0.05f, false);
    return 0;
}
