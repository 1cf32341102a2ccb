#include "Pictor/Video/MoviePlayback.h"

#include "Pictor/Video/MovieSound.h"

#include <algorithm>

namespace {

// Decoded sound waiting for the buffer: enough to ride out a few slow pictures.
const size_t SOUND_QUEUE_FRAMES = MovieSound::mRATE;
const size_t SOUND_LOW_FRAMES = MovieSound::mRATE / 10;
// The thread looks at the sound buffer at least this often.
const auto IDLE_WAIT = std::chrono::milliseconds(10);

}  // namespace

MoviePlayback::MoviePlayback() = default;

MoviePlayback::~MoviePlayback() {
    {
        std::lock_guard<std::mutex> guard(mLock);
        mQuit = true;
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
}

bool MoviePlayback::open(const char* path, HWND soundWindow) {
    if (mThread.joinable() || !mFile.open(path))
        return false;
    if (mFile.hasSound()) {
        mSound.reset(new MovieSound());
        if (!mSound->create(soundWindow))
            mSound.reset();
    }
    mFile.setSoundWanted(mSound != nullptr);
    mThread = std::thread(&MoviePlayback::run, this);
    return true;
}

void MoviePlayback::setLooping(bool looping) {
    std::lock_guard<std::mutex> guard(mLock);
    mLooping = looping;
}

void MoviePlayback::setSound(bool sound) {
    std::lock_guard<std::mutex> guard(mLock);
    mSoundWanted = sound;
}

void MoviePlayback::setFrameCallback(FrameCallback callback, void* userData) {
    std::lock_guard<std::mutex> guard(mLock);
    mCallback = callback;
    mUserData = userData;
}

bool MoviePlayback::play(bool* restarted) {
    *restarted = false;
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (!mThread.joinable())
            return false;
        if (mState == STATE_PLAYING)
            return true;
        if (mState != STATE_IDLE) {
            // Played before: from the start again, without what was decoded for the old run.
            ++mGeneration;
            for (Queued& queued : mReady)
                mSpare.push_back(std::move(queued.picture));
            mReady.clear();
            mEnded = false;
            *restarted = true;
        }
        mState = STATE_PLAYING;
        mClockStart = mLastUpdate = std::chrono::steady_clock::now();
    }
    mWake.notify_all();
    return true;
}

bool MoviePlayback::stop() {
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (!mThread.joinable())
            return false;
        if (mState != STATE_IDLE)
            mState = STATE_STOPPED;
    }
    mWake.notify_all();
    return true;
}

// Two pictures' time, and no less than a tenth of a second: a frame loop merely slower than the
// movie drops pictures to keep its pace rather than slowing the movie down.
std::chrono::steady_clock::duration MoviePlayback::holdAfter() const {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(2.0 * mFile.frameSeconds(), 0.1)));
}

double MoviePlayback::clockSeconds() const {
    auto now = std::min(std::chrono::steady_clock::now(), mLastUpdate + holdAfter());
    return std::chrono::duration<double>(now - mClockStart).count();
}

MoviePlayback::State MoviePlayback::update(MoviePicture* shown, bool* changed) {
    *changed = false;
    int unannounced = 0;
    bool held = false;
    FrameCallback callback;
    void* userData;
    State state;
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (mState != STATE_PLAYING)
            return mState;
        // After a stall the clock goes on from where it held.
        auto now = std::chrono::steady_clock::now();
        auto heldSince = mLastUpdate + holdAfter();
        held = now > heldSince;
        if (held)
            mClockStart += now - heldSince;
        mLastUpdate = now;
        double clock = clockSeconds();
        // The next picture in order is shown once due; pictures more than two frames late are
        // passed over while a later one is due too, unless the clock has just held. So a frame
        // loop that stalls now and then still shows every picture, and one that cannot keep up
        // stays in step with the clock.
        size_t due = 0;
        while (!held && due + 1 < mReady.size() && mReady[due + 1].picture.seconds <= clock &&
               mReady[due].picture.seconds < clock - 2.0 * mFile.frameSeconds())
            ++due;
        if (!mReady.empty() && mReady[due].picture.seconds <= clock)
            ++due;
        else
            due = 0;
        if (due > 0) {
            std::swap(*shown, mReady[due - 1].picture);
            for (size_t i = 0; i < due; ++i) {
                unannounced += mReady[i].announced ? 0 : 1;
                mSpare.push_back(std::move(mReady[i].picture));
            }
            mReady.erase(mReady.begin(), mReady.begin() + (std::ptrdiff_t)due);
            *changed = true;
        }
        if (mEnded && mReady.empty() && clock >= mEndSeconds)
            mState = STATE_FINISHED;
        state = mState;
        callback = mCallback;
        userData = mUserData;
    }
    if (*changed || held || state != STATE_PLAYING)
        mWake.notify_all();  // room in the queue, the clock runs again, or the sound must stop
    callBack(callback, userData, unannounced);
    return state;
}

void MoviePlayback::callBack(FrameCallback callback, void* userData, int count) {
    if (callback != nullptr)
        for (int i = 0; i < count; ++i)
            callback(userData);
}

void MoviePlayback::announceDue(std::unique_lock<std::mutex>& lock, double clock) {
    int count = 0;
    for (Queued& queued : mReady) {
        if (queued.picture.seconds > clock)
            break;
        if (!queued.announced) {
            queued.announced = true;
            ++count;
        }
    }
    if (count == 0)
        return;
    FrameCallback callback = mCallback;
    void* userData = mUserData;
    lock.unlock();
    callBack(callback, userData, count);
    lock.lock();
}

// The playback thread: decodes while the queues have room, announces pictures as they fall
// due, feeds the sound buffer, and otherwise sleeps until the next picture is due.
void MoviePlayback::run() {
    std::unique_lock<std::mutex> lock(mLock);
    uint32_t generation = mGeneration;
    double loopOffset = 0.0;  // added to the file's times: the length of the passes before
    double passEnd = 0.0;
    int passPictures = 0;
    bool fileDone = false;
    MoviePicture work;
    std::vector<int16_t> sound;
    while (!mQuit) {
        if (generation != mGeneration) {
            generation = mGeneration;
            lock.unlock();
            mFile.rewind();
            if (mSound != nullptr)
                mSound->restartAt(0.0);
            lock.lock();
            loopOffset = passEnd = 0.0;
            passPictures = 0;
            fileDone = false;
            continue;
        }
        bool playing = mState == STATE_PLAYING;
        double clock = playing ? clockSeconds() : 0.0;
        if (playing)
            announceDue(lock, clock);
        if (mSound != nullptr) {
            bool audible = playing && mSoundWanted;
            lock.unlock();
            mSound->setPlaying(audible);
            if (audible)
                mSound->feed(clock);
            else if (playing)
                mSound->discardBefore(clock);
            lock.lock();
            if (mQuit || generation != mGeneration)
                continue;
        }

        // A full picture queue waits, unless the sound runs short: then a few more pictures
        // are decoded to reach the sound that lies behind them in the file.
        size_t soundQueued = mSound != nullptr ? mSound->queuedFrames() : SOUND_QUEUE_FRAMES / 2;
        size_t pictureRoom = soundQueued < SOUND_LOW_FRAMES ? 2 * mQUEUE_PICTURES : mQUEUE_PICTURES;
        if (fileDone || mReady.size() >= pictureRoom || soundQueued >= SOUND_QUEUE_FRAMES) {
            auto now = std::chrono::steady_clock::now();
            auto wake = now + IDLE_WAIT;
            for (const Queued& queued : mReady)
                if (playing && !queued.announced) {
                    auto due = mClockStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(queued.picture.seconds));
                    // A picture due in the past waits for a held clock: update() wakes the thread.
                    if (due > now && due < wake)
                        wake = due;
                    break;
                }
            mWake.wait_until(lock, wake);
            continue;
        }

        if (!mSpare.empty()) {
            work = std::move(mSpare.back());
            mSpare.pop_back();
        }
        lock.unlock();
        sound.clear();
        MovieFile::Step step = mFile.step(&sound);
        if (step == MovieFile::STEP_PICTURE)
            mFile.takePicture(&work);
        else if (step == MovieFile::STEP_SOUND && mSound != nullptr)
            mSound->push(sound.data(), sound.size() / 2);
        lock.lock();

        if (step == MovieFile::STEP_PICTURE && generation == mGeneration) {
            work.seconds += loopOffset;
            if (work.seconds + mFile.frameSeconds() > passEnd)
                passEnd = work.seconds + mFile.frameSeconds();
            ++passPictures;
            mReady.push_back(Queued{std::move(work), false});
            work = MoviePicture();
        } else {
            mSpare.push_back(std::move(work));
            work = MoviePicture();
        }
        if (step != MovieFile::STEP_END || generation != mGeneration)
            continue;
        // A pass without a single picture would loop for ever: it ends the movie instead.
        if (mLooping && passPictures > 0) {
            lock.unlock();
            bool rewound = mFile.rewind();
            lock.lock();
            if (rewound) {
                loopOffset = passEnd;
                passPictures = 0;
                continue;
            }
        }
        fileDone = true;
        mEnded = true;
        mEndSeconds = passEnd;
    }
}

std::unique_ptr<Movie> openMovie(const char* path, HWND soundWindow, bool looping, bool sound,
                                 Movie::FrameCallback callback, void* userData) {
    std::unique_ptr<MoviePlayback> playback(new MoviePlayback());
    playback->setLooping(looping);
    playback->setSound(sound);
    playback->setFrameCallback(callback, userData);
    if (!playback->open(path, soundWindow))
        return nullptr;
    return playback;
}
