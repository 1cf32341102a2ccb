/*
 * Owns the process's audio output and turns the list of playing buffers into 16-bit stereo
 * samples. SDL calls deviceCallback, which passes its stream to render; there each linked buffer
 * adds itself to the accumulator and the sum is clipped. deviceLock_ guards changes to the user
 * count, the clock mode and the device handle, while lock_ guards the list and the counters.
 * startPlaying and stopPlaying take no lock themselves, so their callers must hold lock_.
 */
#include "OS/DirectSound/Mixer.h"

#include <SDL.h>

#include <cstring>

#include "OS/DirectSound/SoundBuffer.h"

// ---- device lifetime -------------------------------------------------------------------------

Mixer& Mixer::instance() {
    // Never destroyed: a buffer may be released by a thread that outlives static destruction.
    static Mixer* mixer = new Mixer;
    return *mixer;
}

bool Mixer::acquireDevice() {
    std::lock_guard<std::mutex> guard(deviceLock_);
    // With a device already open, or with the manual clock, only the count changes and SDL is not
    // touched.
    if (deviceUsers_ > 0 || manual_) {
        ++deviceUsers_;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = DSOUND_MIX_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = DSOUND_MIX_CHANNELS;
    wanted.samples = mDEVICE_FRAMES;
    wanted.callback = deviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    // No changes allowed: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    // Undoing the SDL initialisation and leaving the count at 0 lets a later call try again from
    // the start.
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = device;
    deviceUsers_ = 1;
    // SDL opens a device paused; the callback does not run until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Mixer::releaseDevice() {
    std::lock_guard<std::mutex> guard(deviceLock_);
    if (deviceUsers_ <= 0) return;
    // With the manual clock no device was opened, so there is none to close.
    if (--deviceUsers_ > 0 || manual_) return;
    // Waits for a running callback to finish.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::inUse() {
    std::lock_guard<std::mutex> guard(deviceLock_);
    return deviceUsers_ > 0;
}

bool Mixer::useManualClock(bool manual) {
    std::lock_guard<std::mutex> guard(deviceLock_);
    // The mode is frozen while there are users: asking for the current mode succeeds, asking for
    // the other fails. This way releaseDevice sees the same manual_ as the matching acquireDevice.
    if (deviceUsers_ > 0) return manual == manual_;
    manual_ = manual;
    return true;
}

void Mixer::deviceCallback(void* user, uint8_t* stream, int length) {
    // A frame is two 16-bit samples, 4 bytes, so a stream of 4096 bytes holds 1024 frames.
    static_cast<Mixer*>(user)->render(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
}

// ---- the playing list ------------------------------------------------------------------------

void Mixer::startPlaying(SoundBuffer* buffer) {
    // Linking a buffer twice would make the list point back into itself and count the buffer
    // double.
    if (buffer->linked_) return;
    buffer->linked_ = true;
    buffer->previous_ = nullptr;
    buffer->next_ = playing_;
    if (playing_) playing_->previous_ = buffer;
    playing_ = buffer;
    if (++playingCount_ > peakPlaying_) peakPlaying_ = playingCount_;
}

void Mixer::stopPlaying(SoundBuffer* buffer) {
    if (!buffer->linked_) return;
    // A buffer without a predecessor is the head, so playing_ itself has to move on.
    if (buffer->previous_)
        buffer->previous_->next_ = buffer->next_;
    else
        playing_ = buffer->next_;
    if (buffer->next_) buffer->next_->previous_ = buffer->previous_;
    buffer->next_ = buffer->previous_ = nullptr;
    buffer->linked_ = false;
    --playingCount_;
}

// ---- render ----------------------------------------------------------------------------------

void Mixer::render(int16_t* output, uint32_t frames) {
    while (frames > 0) {
        // The accumulator holds one chunk, so a request for 2500 frames is mixed as 1024, 1024 and
        // 452.
        const uint32_t chunk = frames < mCHUNK_FRAMES ? frames : mCHUNK_FRAMES;
        // The guard lives for one pass of the loop, which gives other threads a chance to take the
        // lock between chunks.
        std::lock_guard<std::mutex> guard(lock_);
        memset(accumulator_, 0, sizeof(int32_t) * 2 * chunk);
        for (SoundBuffer* buffer = playing_; buffer;) {
            SoundBuffer* next = buffer->next_;  // mix() may take the buffer off the list
            buffer->mix(accumulator_, chunk);
            buffer = next;
        }
        for (uint32_t i = 0; i < chunk * 2; ++i) {
            // Clipping waits until all buffers are summed: two samples of 30000 give 60000, which
            // becomes 32767.
            const int32_t value = accumulator_[i];
            output[i] = static_cast<int16_t>(value > 32767 ? 32767 : (value < -32768 ? -32768 : value));
        }
        // The hook receives the clipped samples. lock_ is still held and is not recursive, so a
        // hook that calls setCapture or statistics would deadlock.
        if (capture_) capture_(output, chunk, captureUser_);
        framesMixed_ += chunk;
        output += chunk * 2;
        frames -= chunk;
    }
}

// ---- controls and statistics -----------------------------------------------------------------

void Mixer::setCapture(DirectSoundCaptureHook hook, void* user) {
    std::lock_guard<std::mutex> guard(lock_);
    capture_ = hook;
    captureUser_ = user;
}

void Mixer::statistics(DirectSoundMixerStatistics* out) {
    std::lock_guard<std::mutex> guard(lock_);
    out->framesMixed = framesMixed_;
    out->liveBuffers = liveBuffers_;
    out->playingBuffers = playingCount_;
    out->peakPlaying = peakPlaying_;
    out->underruns = underruns_;
}

void Mixer::resetStatistics() {
    std::lock_guard<std::mutex> guard(lock_);
    framesMixed_ = 0;
    // Buffers that are playing now still count, so the peak restarts at their number and not at 0.
    peakPlaying_ = playingCount_;
    underruns_ = 0;
}
