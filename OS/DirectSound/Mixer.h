#pragma once
// The software mixer: one SDL2 audio device at 44 100 Hz, stereo, 16 bits, shared by every
// DirectSound object in the process (and by PlaySoundA). The device callback mixes the playing
// buffers into a 32-bit accumulator and clips to 16 bits.
//
// Sections of Mixer.cpp: device lifetime (acquire/release), the playing list, render (the
// callback's work), controls and statistics.
//
// Locking: `lock()` guards the playing list, every buffer's playing state, position, gains and
// notifications, and the statistics. The callback holds it for one chunk of at most
// mCHUNK_FRAMES frames; it never allocates and takes no other lock except the kernel's short
// event lock when it signals a notification.
#include <cstdint>
#include <mutex>

#include "OS/DirectSound/MixerControl.h"

class SoundBuffer;

class Mixer {
public:
    static constexpr uint32_t mCHUNK_FRAMES = 1024;
    static constexpr uint32_t mDEVICE_FRAMES = 1024;

    static Mixer& instance();

    // Counted by DirectSound objects: the first opens the audio device, the last closes it.
    bool acquireDevice();
    void releaseDevice();
    bool inUse();
    bool useManualClock(bool manual);
    bool manualClock() const { return manual_; }

    std::mutex& lock() { return lock_; }

    // With lock() held.
    void startPlaying(SoundBuffer* buffer);
    void stopPlaying(SoundBuffer* buffer);
    void bufferCreated() { ++liveBuffers_; }
    void bufferDestroyed() { --liveBuffers_; }
    void countUnderrun() { ++underruns_; }

    // Mixes and advances every playing buffer; takes lock() per chunk.
    void render(int16_t* output, uint32_t frames);

    void setCapture(DirectSoundCaptureHook hook, void* user);
    void statistics(DirectSoundMixerStatistics* out);
    void resetStatistics();

private:
    Mixer() = default;
    static void deviceCallback(void* user, uint8_t* stream, int length);

    std::mutex lock_;
    SoundBuffer* playing_ = nullptr;  // intrusive list of playing buffers
    int32_t accumulator_[mCHUNK_FRAMES * 2];

    std::mutex deviceLock_;
    int deviceUsers_ = 0;
    uint32_t device_ = 0;
    bool manual_ = false;

    DirectSoundCaptureHook capture_ = nullptr;
    void* captureUser_ = nullptr;

    uint64_t framesMixed_ = 0;
    uint32_t liveBuffers_ = 0;
    uint32_t playingCount_ = 0;
    uint32_t peakPlaying_ = 0;
    uint32_t underruns_ = 0;
};
