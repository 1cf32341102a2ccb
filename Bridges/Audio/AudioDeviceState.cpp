/*
 * Keeps the one device state and does the voice work on it: taking and freeing voices, making
 * their buffers and converting volumes. A stream's play takes a voice with allocateVoice, then
 * takes the lock again to attach a buffer from createVoiceBuffer; releaseVoiceLocked undoes both.
 * The lock is a semaphore without an owner, so a thread that takes it twice waits forever.
 */
#include "Bridges/Audio/AudioDeviceState.h"

#include <cmath>

#include "OS/Win32/Synchronization.h"

const char* const AUDIO_TAG = "Audio";

AudioDeviceState& audioDevice() {
    static AudioDeviceState state;
    return state;
}

VoiceLock::VoiceLock() { WaitForSingleObject(audioDevice().voiceLock, INFINITE); }

VoiceLock::~VoiceLock() { ReleaseSemaphore(audioDevice().voiceLock, 1, nullptr); }

// Takes voiceLock itself, so it must not be called with the lock held. The voice comes back taken
// but without a buffer.
int allocateVoice() {
    AudioDeviceState& device = audioDevice();
    VoiceLock lock;
    for (int i = 0; i < device.voiceCount; ++i) {
        if (device.voices[i].inUse) continue;
        device.voices[i].inUse = 1;
        if (++device.activeVoices > device.peakVoices) device.peakVoices = device.activeVoices;
        return i;
    }
    return -1;
}

void releaseVoiceLocked(int voice) {
    AudioDeviceState& device = audioDevice();
    Voice& entry = device.voices[voice];
    if (entry.buffer) {
        entry.buffer->Stop();
        entry.buffer->Release();
        entry.buffer = nullptr;
    }
    // Counted whenever the voice was taken, with or without a buffer, so that a play that failed
    // before its buffer existed does not leave the count too high.
    if (entry.inUse) --device.activeVoices;
    entry.inUse = 0;
    entry.resumeOnUnpause = 0;
    entry.owner = nullptr;
}

IDirectSoundBuffer* createVoiceBuffer(const WAVEFORMATEX* format, uint32_t bytes, DWORD flags) {
    WAVEFORMATEX copy = *format;
    DSBUFFERDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = flags | DSBCAPS_GETCURRENTPOSITION2;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &copy;
    description.guid3DAlgorithm = DS3DALG_DEFAULT;
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(audioDevice().directSound->CreateSoundBuffer(&description, &buffer, nullptr))) return nullptr;
    return buffer;
}

// Works in hundredths of a decibel: 100 percent at master volume 0.5 gives v = 50 and so -602.
int toDirectSoundVolume(float percent) {
    const float v = audioDevice().soundMasterVolume * percent;
    if (v <= 0.0001f) return DSBVOLUME_MIN;
    if (v >= 99.9999f) return 0;
    return static_cast<int>(-2000.0 * std::log10(100.0 / v));
}
