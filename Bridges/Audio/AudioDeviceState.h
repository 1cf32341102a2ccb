#pragma once
// The device's state and the internal operations the exports share. Private to the library.
//
// Locking: `voiceLock` (a semaphore of count 1) guards `voices` and the voice counters; take it
// through VoiceLock. The registry, the sound list and the stream list are used from the engine's
// thread only.
#include <cstdint>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"
#include "Containers/FreeList.h"
#include "Containers/LinkedList.h"
#include "OS/DirectSound/DirectSound.h"

struct Voice {
    uint8_t inUse;
    float volume;  // percent last applied
    int32_t pan;
    IDirectSoundBuffer* buffer;
    uint32_t pausePosition;
    uint8_t looping;
    uint8_t isStream;  // scaled by the stream master volume
    // Stopped by AudioDevicePauseSounds while playing: only these are played again by
    // AudioDeviceUnpauseSounds. A sound that had ended, or a stream its owner paused, stays quiet.
    uint8_t resumeOnUnpause;
    // The stream playing on the voice, null for a sound. A stream's voice can be freed under it
    // (AudioDeviceStopAllSounds) and taken by another sound; the stream then leaves it alone.
    const void* owner;
};

struct AudioDeviceState {
    static constexpr int mVOICE_COUNT = 128;
    static constexpr int mSOUND_POOL_SIZE = 400;

    bool initialized = false;
    IDirectSound8* directSound = nullptr;
    bool comStarted = false;  // CoInitialize succeeded at the start: CoUninitialize at the stop
    DSCAPS caps{};
    Voice* voices = nullptr;
    int32_t voiceCount = 0;
    HANDLE voiceLock = nullptr;
    int32_t hardwareVoices = 0;
    int32_t activeVoices = 0;
    int32_t peakVoices = 0;
    int32_t maxVoices = 0;
    float soundMasterVolume = 1.0f;
    float streamMasterVolume = 1.0f;
    char statusText[256] = {};

    LinkedList* codecs = nullptr;   // CodecEntry*, newest first
    LinkedList* sounds = nullptr;   // Sound*
    FreeList* soundPool = nullptr;  // Sound records
    LinkedList* streams = nullptr;  // AudioStream*
};

AudioDeviceState& audioDevice();

// Allocation tag of the library.
extern const char* const AUDIO_TAG;

// Holds voiceLock for a scope (wait without limit).
class VoiceLock {
public:
    VoiceLock();
    ~VoiceLock();
    VoiceLock(const VoiceLock&) = delete;
    VoiceLock& operator=(const VoiceLock&) = delete;
};

inline bool isVoiceIndex(int voice) { return voice >= 0 && voice < AudioDeviceState::mVOICE_COUNT; }

// The lowest free voice, now taken; -1 when all are taken.
int allocateVoice();
// With voiceLock held: stops and releases the voice's buffer and frees the voice.
void releaseVoiceLocked(int voice);
IDirectSoundBuffer* createVoiceBuffer(const WAVEFORMATEX* format, uint32_t bytes, DWORD flags);
// Percent (scaled by the sound master volume) to hundredths of a decibel.
int toDirectSoundVolume(float percent);
