// Arbitrary bytes as an Ogg Vorbis file through the Ogg plug-in's decoder (libvorbisfile under
// it), as a stream: the plug-in cannot load a whole file.
#include <cstddef>
#include <cstdint>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"
#include "DecoderRun.h"

extern "C" SoundDecoder* CreateInstance();
extern "C" void DestroyInstance(SoundDecoder* decoder);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // 50 ms keeps the stream buffer small whatever bit rate the header claims.
    DecoderRun::runOnce(CreateInstance, DestroyInstance, data, size, 0.05f, false);
    return 0;
}
