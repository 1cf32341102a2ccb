// A plug-in that lacks "CreateInstance", for the registry's tests.
#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"

extern "C" SOUND_CODEC_API void DestroyInstance(SoundDecoder* decoder) { delete decoder; }
