// The plug-in's exports.
#include <new>

#include "Bridges/Audio/SoundCodecs/SoundCodecOgg/OggDecoder.h"

extern "C" {

// A failed allocation comes back as null instead of an exception crossing the C interface.
SOUND_CODEC_API SoundDecoder* CreateInstance() { return new (std::nothrow) OggDecoder; }

SOUND_CODEC_API void DestroyInstance(SoundDecoder* decoder) { delete decoder; }
}
