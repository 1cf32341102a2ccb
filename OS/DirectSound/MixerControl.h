#pragma once
// Controls of the software mixer behind DirectSound that the platform's own DirectSound does not
// have: capturing what the mixer outputs (tests), driving the mixer without an audio device
// (benchmarks, deterministic tests) and reading its counters (soak runs).
//
// Thread safety: any thread. The capture hook runs on the mixer's thread with the mixer locked:
// it must only copy the frames somewhere and return.
#include <cstdint>

#include "OS/DirectSound/DirectSound.h"

// The output format of the mixer, fixed.
#define DSOUND_MIX_RATE 44100
#define DSOUND_MIX_CHANNELS 2

struct DirectSoundMixerStatistics {
    uint64_t framesMixed;     // stereo frames produced since the counters were reset
    uint32_t liveBuffers;     // secondary buffers that exist
    uint32_t playingBuffers;  // of those, the ones playing now
    uint32_t peakPlaying;     // most buffers playing at once
    // A buffer with position notifications at the ends of equal parts (a stream) played a part
    // that had not been rewritten since it last played: the feeder fell behind.
    uint32_t underruns;
};

typedef void (*DirectSoundCaptureHook)(const int16_t* frames, DWORD frameCount, void* user);

extern "C" {
// Before the first DirectSoundCreate8: TRUE opens no audio device; the mixer then advances only
// when DirectSoundMixerRender is called. Refused (FALSE) while a DirectSound object exists.
DSOUND_API BOOL WINAPI DirectSoundMixerUseManualClock(BOOL manual);
// Mixes `frameCount` stereo 16-bit frames into `output` and advances every playing buffer, as the
// audio device's callback does. Only with the manual clock; returns the frames written.
DSOUND_API DWORD WINAPI DirectSoundMixerRender(int16_t* output, DWORD frameCount);
// TRUE while some DirectSound object holds the mixer: the audio device is open (or the manual
// clock drives it). Lets a second user of the process's sound join only a device the program
// already has.
DSOUND_API BOOL WINAPI DirectSoundMixerInUse();
// Null removes the hook.
DSOUND_API void WINAPI DirectSoundMixerSetCapture(DirectSoundCaptureHook hook, void* user);
DSOUND_API void WINAPI DirectSoundMixerGetStatistics(DirectSoundMixerStatistics* statistics);
DSOUND_API void WINAPI DirectSoundMixerResetStatistics();
}
