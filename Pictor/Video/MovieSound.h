#pragma once
// A movie's sound track on the DirectSound mixer that the audio library plays through: a looping
// secondary buffer kept about a fifth of a second ahead of the play cursor with the decoded PCM
// (44 100 Hz stereo 16-bit), placed so that each sample plays when the movie's clock reaches its
// time. Samples that would play late are dropped and gaps are filled with silence, so the sound
// follows the picture's clock rather than the other way round.
//
// Thread safety: created and destroyed on the main thread; everything else on the playback
// thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "OS/Win32/WinTypes.h"

class IDirectSound8;
class IDirectSoundBuffer;

class MovieSound {
public:
    static constexpr uint32_t mRATE = 44100;
    static constexpr uint32_t mBUFFER_FRAMES = mRATE / 2;
    static constexpr uint32_t mLEAD_FRAMES = mRATE / 5;

    MovieSound() = default;
    ~MovieSound();
    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

    // False when the program has no audio device of its own open, or none can be had: the movie
    // then plays silent.
    bool create(HWND window);

    // Decoded samples (interleaved stereo) for the movie time that follows the last ones.
    void push(const int16_t* samples, size_t frames);
    // Forgets what is queued; the next samples pushed are for movie time `seconds`.
    void restartAt(double seconds);
    // Drops queued samples whose time has passed (a movie playing with its sound off).
    void discardBefore(double seconds);
    size_t queuedFrames() const { return (mQueue.size() - mQueueStart) / 2; }

    // Starts or stops the buffer; a started buffer begins with silence.
    void setPlaying(bool playing);
    // Writes what the buffer needs to stay ahead, `clockSeconds` being the movie time now.
    void feed(double clockSeconds);

private:
    void write(const int16_t* samples, uint32_t frames);  // null: silence
    void dropQueued(size_t frames);

    IDirectSound8* mDevice = nullptr;
    IDirectSoundBuffer* mBuffer = nullptr;
    bool mPlaying = false;
    uint64_t mWritten = 0;  // frames written since the buffer started
    uint64_t mPlayed = 0;   // frames the play cursor has passed since then
    uint32_t mLastCursor = 0;

    std::vector<int16_t> mQueue;  // decoded samples not yet written, from mQueueStart on
    size_t mQueueStart = 0;
    double mQueueSeconds = 0.0;  // movie time of the first queued sample
};
