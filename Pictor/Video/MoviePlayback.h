#pragma once
// A playing movie: a thread of its own decodes the file a few pictures ahead into a small queue
// and keeps the sound track fed, while the main thread only picks the picture that is due. Time
// runs from play(); a picture is due once the clock has reached its time, and then the frame
// callback is called for it, once (on the playback thread, or on the main thread when update()
// took the picture first). The clock runs only while the frame loop does: when update() is not
// called for two pictures' time, or a tenth of a second when that is longer (a load, a
// screenshot, a stalled frame), the clock holds there, so the movie goes on where it was
// instead of jumping past the pictures the stall would skip.
//
// Thread safety: open, play, stop, update and the setters are for the owner's thread (the main
// thread); the playback thread shares the queue and the state with it under one lock, which
// update() holds only to move buffers, never while decoding.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "OS/Win32/WinTypes.h"
#include "Pictor/Video/Movie.h"
#include "Pictor/Video/MovieFile.h"

class MovieSound;

class MoviePlayback final : public Movie {
public:
    static constexpr size_t mQUEUE_PICTURES = 4;

    MoviePlayback();
    ~MoviePlayback() override;
    MoviePlayback(const MoviePlayback&) = delete;
    MoviePlayback& operator=(const MoviePlayback&) = delete;

    // Opens the file and starts decoding its first pictures. `soundWindow` (any window of the
    // process) lets the sound track reach the mixer; null plays the movie silent.
    bool open(const char* path, HWND soundWindow);
    int width() const override { return mFile.width(); }
    int height() const override { return mFile.height(); }
    double frameSeconds() const { return mFile.frameSeconds(); }

    void setLooping(bool looping) override;
    void setSound(bool sound) override;
    void setFrameCallback(FrameCallback callback, void* userData) override;

    // From the start, or from the start again after stop() or the end (then `restarted` is
    // set); true when open.
    bool play(bool* restarted) override;
    // Stops, and the next play() starts from the beginning; true when open.
    bool stop() override;
    // Once per frame: swaps the next due picture into `shown` (its old buffer is reused) and
    // says whether it did.
    State update(MoviePicture* shown, bool* changed) override;

private:
    struct Queued {
        MoviePicture picture;
        bool announced = false;
    };

    void run();
    // The movie time now, held at holdAfter() past the last update().
    double clockSeconds() const;
    std::chrono::steady_clock::duration holdAfter() const;
    void announceDue(std::unique_lock<std::mutex>& lock, double clock);
    void callBack(FrameCallback callback, void* userData, int count);

    MovieFile mFile;  // the playback thread's once it runs
    std::unique_ptr<MovieSound> mSound;
    std::thread mThread;

    mutable std::mutex mLock;
    std::condition_variable mWake;
    bool mQuit = false;
    State mState = STATE_IDLE;
    uint32_t mGeneration = 0;  // raised by a restart: the thread rewinds, old pictures are void
    std::deque<Queued> mReady;
    std::vector<MoviePicture> mSpare;  // buffers to decode into, kept for reuse
    bool mEnded = false;               // the thread reached the end and will not loop
    double mEndSeconds = 0.0;
    std::chrono::steady_clock::time_point mClockStart;  // moved on by the time the clock held
    std::chrono::steady_clock::time_point mLastUpdate;
    bool mLooping = false;
    bool mSoundWanted = true;
    FrameCallback mCallback = nullptr;
    void* mUserData = nullptr;
};
