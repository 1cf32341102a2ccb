// The plug-in's exports.
#include "Bridges/Audio/SoundCodecs/SoundCodecWav/WavDecoder.h"

extern "C" {

SOUND_CODEC_API SoundDecoder* CreateInstance() { return new WavDecoder; }

// The virtual destructor makes this delete reach WavDecoder's own operator delete, hence freex.
SOUND_CODEC_API void DestroyInstance(SoundDecoder* decoder) { delete decoder; }
}
