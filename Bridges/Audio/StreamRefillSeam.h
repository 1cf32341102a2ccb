#pragma once
// A seam for the stream tests: a hook that a stream's refill thread calls right after it has taken
// a refill request and before it takes voiceLock to carry the request out (REFILL_TAKEN), and
// again once the request is done (REFILL_DONE). A test holds the thread in the hook to put the
// engine's calls between a request and its refill. Null (the default) calls nothing.
//
// Thread safety: set from any thread; the hook runs on the refill threads, without voiceLock.
#include "Bridges/Audio/AudioDevice.h"

enum AudioStreamRefillStage : int {
    AUDIO_REFILL_TAKEN = 0,
    AUDIO_REFILL_DONE = 1,
};

typedef void (*AudioStreamRefillHook)(int stage, void* user);

extern "C" AUDIO_API void AudioStreamSetRefillHook(AudioStreamRefillHook hook, void* user);
