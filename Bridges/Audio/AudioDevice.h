#pragma once
// The audio library's exports, called by the engine. Sounds are decoded whole and played on one
// of 128 voices; streams are decoded segment by segment by two threads of their own.
//
// Thread safety: call every export from the engine's thread. Voice operations take `voiceLock`
// for their work; streams' refill threads take it too. Failures are reported only by the result
// (false, -1 or null); nothing is printed.
#include <cstdint>

#include "Bridges/Audio/Sound.h"
#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"
#include "OS/Win32/WinTypes.h"

// Exported by the library itself, imported by every other user of this header.
#if !defined(_WIN32)
#define AUDIO_API __attribute__((visibility("default")))
#elif defined(Audio_EXPORTS)
#define AUDIO_API __declspec(dllexport)
#else
#define AUDIO_API __declspec(dllimport)
#endif

// Only the window is read. The mixer does not use it, but it must not be null.
struct AudioDeviceParams {
    HWND window;
};

// Name flags of loads and stream opens.
enum : int {
    AUDIO_NAME_FILE = 1,    // the name is a file
    AUDIO_NAME_MEMORY = 2,  // "name@address,size": `size` bytes of this process at `address`
};

extern "C" {
// Device lifecycle, plug-ins, status.
AUDIO_API bool AudioDeviceInitialize(const AudioDeviceParams* params);  // false when already initialized
AUDIO_API void AudioDeviceShutdown();
// Loads "SoundCodec<extension>.dll"; the newest registration of an extension wins.
AUDIO_API bool AudioDeviceFilterRegister(const char* extension);
AUDIO_API const char* AudioDeviceGetStatus();  // static text, overwritten by the next call
AUDIO_API void AudioDeviceSysSetMasterVolume(float soundVolume, float streamVolume);

// Sounds.
AUDIO_API int AudioDeviceSoundPrecache(const char* name, int flags);
AUDIO_API int AudioDeviceSoundLoadDynamic(const char* name, int flags);
AUDIO_API void AudioDeviceSoundPrecacheEmpty();
AUDIO_API void AudioDeviceSoundRelease(int id);
AUDIO_API Sound* AudioDeviceSoundGetSound(int id);
AUDIO_API int AudioDeviceSoundGetSoundID(const char* name);
AUDIO_API AudioSampleData* AudioDeviceGetAudioSampleData(int id);

// Voices (0-127; any other index does nothing and reports false).
AUDIO_API int AudioDeviceSysPlaySound(int id);
AUDIO_API void AudioDeviceSysStopSound(int voice);
AUDIO_API void AudioDeviceStopAllSounds();
AUDIO_API void AudioDevicePauseSounds();
AUDIO_API void AudioDeviceUnpauseSounds();
AUDIO_API bool AudioDeviceIsVoicePlaying(int voice);
AUDIO_API bool AudioDeviceSysGetPlaybackPosition(int voice, uint32_t* position);
// Channel levels 0-1: volume (left + right) x 50 percent, pan (right - left) x 5000.
AUDIO_API bool AudioDeviceSetParameters(int voice, float left, float right);

// Streams.
AUDIO_API int AudioDeviceStreamOpen(const char* name, int flags);
AUDIO_API void AudioDeviceStreamClose(int id);
// -1 also while the stream's voice is still taken (pause and resume it instead).
AUDIO_API int AudioDeviceSysPlayStream(int id);
AUDIO_API void AudioDeviceSysPauseStream(int id);
AUDIO_API void AudioDeviceSysResumeStream(int id);
}
