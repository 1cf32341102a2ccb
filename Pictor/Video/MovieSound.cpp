#include "Pictor/Video/MovieSound.h"

#include <cstring>

#include "OS/DirectSound/DirectSound.h"
#include "OS/DirectSound/MixerControl.h"

namespace {

const uint32_t FRAME_BYTES = 4;
// How far the sound may drift from the picture before it is moved back into place: below one
// frame of a 30 frames-per-second movie, above the mixer's step of 1024 frames.
const double TOLERANCE_SECONDS = 0.025;

}  // namespace

MovieSound::~MovieSound() {
    if (mBuffer != nullptr) {
        mBuffer->Stop();
        mBuffer->Release();
    }
    if (mDevice != nullptr)
        mDevice->Release();
}

bool MovieSound::create(HWND window) {
    if (mDevice != nullptr)
        return true;
    // The sound track joins the game's own audio device: a game running without one (-nosound,
    // or no device could be opened) plays its movies silent too.
    if (window == nullptr || !DirectSoundMixerInUse() || FAILED(DirectSoundCreate8(nullptr, &mDevice, nullptr)))
        return false;
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = mRATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = FRAME_BYTES;
    format.nAvgBytesPerSec = mRATE * FRAME_BYTES;
    DSBUFFERDESC description = {};
    description.dwSize = sizeof(description);
    description.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME;
    description.dwBufferBytes = mBUFFER_FRAMES * FRAME_BYTES;
    description.lpwfxFormat = &format;
    if (FAILED(mDevice->SetCooperativeLevel(window, DSSCL_PRIORITY)) ||
        FAILED(mDevice->CreateSoundBuffer(&description, &mBuffer, nullptr))) {
        mBuffer = nullptr;
        mDevice->Release();
        mDevice = nullptr;
        return false;
    }
    return true;
}

void MovieSound::push(const int16_t* samples, size_t frames) {
    // Written-out samples are dropped from the front once they are half the queue.
    if (mQueueStart > 0 && mQueueStart * 2 >= mQueue.size()) {
        mQueue.erase(mQueue.begin(), mQueue.begin() + (std::ptrdiff_t)mQueueStart);
        mQueueStart = 0;
    }
    mQueue.insert(mQueue.end(), samples, samples + frames * 2);
}

void MovieSound::restartAt(double seconds) {
    mQueue.clear();
    mQueueStart = 0;
    mQueueSeconds = seconds;
}

void MovieSound::discardBefore(double seconds) {
    if (seconds > mQueueSeconds)
        dropQueued((size_t)((seconds - mQueueSeconds) * mRATE));
}

void MovieSound::dropQueued(size_t frames) {
    size_t queued = queuedFrames();
    if (frames > queued)
        frames = queued;
    mQueueStart += frames * 2;
    mQueueSeconds += (double)frames / mRATE;
}

void MovieSound::setPlaying(bool playing) {
    if (mBuffer == nullptr || playing == mPlaying)
        return;
    mPlaying = playing;
    if (!playing) {
        mBuffer->Stop();
        return;
    }
    mBuffer->SetCurrentPosition(0);
    mWritten = mPlayed = 0;
    mLastCursor = 0;
    write(nullptr, mBUFFER_FRAMES);  // nothing old plays before the first samples arrive
    mWritten = 0;
    mBuffer->Play(0, 0, DSBPLAY_LOOPING);
}

void MovieSound::feed(double clockSeconds) {
    if (mBuffer == nullptr || !mPlaying)
        return;
    DWORD cursor = 0;
    if (FAILED(mBuffer->GetCurrentPosition(&cursor, nullptr)))
        return;
    uint32_t cursorFrame = (uint32_t)(cursor / FRAME_BYTES) % mBUFFER_FRAMES;
    mPlayed += (cursorFrame + mBUFFER_FRAMES - mLastCursor) % mBUFFER_FRAMES;
    mLastCursor = cursorFrame;
    if (mWritten < mPlayed)
        mWritten = mPlayed;  // the feeder fell behind: what was missed has played already
    uint64_t ahead = mWritten - mPlayed;
    if (ahead >= mLEAD_FRAMES)
        return;
    uint32_t wanted = (uint32_t)(mLEAD_FRAMES - ahead);

    // The next frame written plays this long from now; the queue's first sample should be the
    // one for that moment.
    double due = clockSeconds + (double)ahead / mRATE;
    double early = mQueueSeconds - due;
    if (early < -TOLERANCE_SECONDS)
        dropQueued((size_t)(-early * mRATE));
    if (early > TOLERANCE_SECONDS) {
        uint32_t gap = (uint32_t)(early * mRATE);
        if (gap > wanted)
            gap = wanted;
        write(nullptr, gap);
        wanted -= gap;
    }
    uint32_t fromQueue = (uint32_t)(queuedFrames() < wanted ? queuedFrames() : wanted);
    write(mQueue.data() + mQueueStart, fromQueue);
    dropQueued(fromQueue);
    // Nothing decoded yet (or the track has ended): silence, and the sound that comes later
    // is placed by its time.
    if (fromQueue < wanted)
        write(nullptr, wanted - fromQueue);
}

void MovieSound::write(const int16_t* samples, uint32_t frames) {
    while (frames > 0) {
        uint32_t offset = (uint32_t)(mWritten % mBUFFER_FRAMES);
        uint32_t count = frames < mBUFFER_FRAMES - offset ? frames : mBUFFER_FRAMES - offset;
        void* part1 = nullptr;
        void* part2 = nullptr;
        DWORD bytes1 = 0, bytes2 = 0;
        if (FAILED(mBuffer->Lock(offset * FRAME_BYTES, count * FRAME_BYTES, &part1, &bytes1, &part2, &bytes2, 0)))
            return;
        if (samples != nullptr)
            std::memcpy(part1, samples, bytes1);
        else
            std::memset(part1, 0, bytes1);
        mBuffer->Unlock(part1, bytes1, part2, bytes2);
        if (samples != nullptr)
            samples += count * 2;
        mWritten += count;
        frames -= count;
    }
}
