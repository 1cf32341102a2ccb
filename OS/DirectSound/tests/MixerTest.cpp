// The software mixer behind DirectSound, driven by the manual clock so every frame is known.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "OS/DirectSound/DirectSound.h"
#include "OS/DirectSound/MixerControl.h"
#include "OS/DirectSound/tests/SignalAnalysis.h"
#include "OS/Win32/Synchronization.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// The derived fields follow from the three arguments: stereo 16-bit at 44100 gives a block of 2 *
// 16 / 8 = 4 bytes and 176400 bytes per second. Impossible combinations are not rejected here,
// which RefusesFormatsItCannotPlay uses to build formats the library must turn down.
WAVEFORMATEX pcmFormat(WORD channels, DWORD rate, WORD bits) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = bits;
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

// A sine of `frequency` Hz at `amplitude` (of full scale) in any PCM format.
std::vector<uint8_t> sine(const WAVEFORMATEX& format, double frequency, double amplitude, DWORD frames) {
    std::vector<uint8_t> bytes(size_t(frames) * format.nBlockAlign);
    for (DWORD i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * PI * frequency * i / format.nSamplesPerSec);
        for (WORD c = 0; c < format.nChannels; ++c) {
            if (format.wBitsPerSample == 8) {
                // 8-bit PCM is unsigned with silence at 128, so an amplitude of 1.0 spans 1 to 255
                // and never leaves the byte.
                bytes[i * format.nBlockAlign + c] = static_cast<uint8_t>(std::lround(128.0 + 127.0 * value));
            } else {
                // Any depth other than 8 is written as signed 16-bit, so 16 is the only other
                // depth this helper can fill.
                const auto sample = static_cast<int16_t>(std::lround(32767.0 * value));
                memcpy(&bytes[i * format.nBlockAlign + c * 2], &sample, 2);
            }
        }
    }
    return bytes;
}

// Each test gets its own DirectSound object, while the manual clock is set once for the whole
// suite. With that clock the cursors move only when a test calls render, so positions and events
// can be checked to the frame.
class MixerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(DirectSoundMixerUseManualClock(TRUE)); }

    void SetUp() override {
        ASSERT_EQ(DirectSoundCreate8(nullptr, &directSound_, nullptr), DS_OK);
        // The window handle is a dummy that only has to be non-null;
        // CapsReport128StaticMixingBuffers shows that a null one is refused.
        ASSERT_EQ(directSound_->SetCooperativeLevel(reinterpret_cast<HWND>(1), DSSCL_PRIORITY), DS_OK);
        // The statistics outlive a single DirectSound object, so counts such as underruns are
        // cleared before each test.
        DirectSoundMixerResetStatistics();
    }
    void TearDown() override {
        // TearDown also runs after a fatal failure in SetUp, when the object may never have been
        // created.
        if (directSound_) directSound_->Release();
    }

    // Creates a secondary buffer as long as `bytes`, copies the data in and returns it stopped at
    // position 0. The caller owns the one reference and must release it. Null means creation was
    // refused. Tests that need other controls, or none, pass their own flags.
    IDirectSoundBuffer* createFilled(const WAVEFORMATEX& format, const std::vector<uint8_t>& bytes,
                                     DWORD flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN) {
        // The description takes a non-const format pointer, so it gets a local copy.
        WAVEFORMATEX copy = format;
        DSBUFFERDESC description{};
        description.dwSize = sizeof(description);
        description.dwFlags = flags | DSBCAPS_GETCURRENTPOSITION2;
        description.dwBufferBytes = static_cast<DWORD>(bytes.size());
        description.lpwfxFormat = &copy;
        IDirectSoundBuffer* buffer = nullptr;
        if (directSound_->CreateSoundBuffer(&description, &buffer, nullptr) != DS_OK) return nullptr;
        void* part1;
        DWORD bytes1;
        // A lock from offset 0 over the full length cannot wrap, so one part holds everything and
        // the second pair of pointers can be null.
        EXPECT_EQ(buffer->Lock(0, description.dwBufferBytes, &part1, &bytes1, nullptr, nullptr, 0), DS_OK);
        memcpy(part1, bytes.data(), bytes1);
        buffer->Unlock(part1, bytes1, nullptr, 0);
        return buffer;
    }

    // Moves the manual clock on by `frames` output frames and returns them as interleaved stereo,
    // two samples per frame. A non-void function cannot use ASSERT, hence EXPECT.
    static std::vector<int16_t> render(DWORD frames) {
        std::vector<int16_t> out(size_t(frames) * 2);
        EXPECT_EQ(DirectSoundMixerRender(out.data(), frames), frames);
        return out;
    }

    IDirectSound8* directSound_ = nullptr;
};

TEST_F(MixerTest, CapsReport128StaticMixingBuffers) {
    DSCAPS caps{};
    caps.dwSize = sizeof(caps);
    ASSERT_EQ(directSound_->GetCaps(&caps), DS_OK);
    EXPECT_EQ(caps.dwMaxHwMixingStaticBuffers, 128u);
    // A structure size that matches no DSCAPS layout must be refused.
    caps.dwSize = 20;
    EXPECT_NE(directSound_->GetCaps(&caps), DS_OK);
    EXPECT_NE(directSound_->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
}

// Device-format data at full volume comes out bit for bit.
TEST_F(MixerTest, DeviceFormatPassesThroughUnchanged) {
    const WAVEFORMATEX format = pcmFormat(2, 44100, 16);
    std::vector<uint8_t> bytes = sine(format, 1000.0, 0.5, 4410);
    IDirectSoundBuffer* buffer = createFilled(format, bytes);
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    // The 100 extra frames run past the end of the data and must come out silent.
    std::vector<int16_t> out = render(4410 + 100);
    EXPECT_EQ(memcmp(out.data(), bytes.data(), bytes.size()), 0);
    // bytes.size() / 2 turns bytes into 16-bit samples: 17640 bytes are 8820 samples, so the check
    // covers the last 200 of 9020.
    for (size_t i = bytes.size() / 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "after the end at " << i;
    // Both start at a non-zero value, so a call that left them untouched would fail the checks for
    // 0 below.
    DWORD status = 1, play = 1;
    buffer->GetStatus(&status);
    buffer->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(play, 0u);
    buffer->Release();
}

// Each source format, resampled to 44 100 Hz, keeps its pitch and level.
TEST_F(MixerTest, ResamplesEveryFormatToTheDeviceRate) {
    struct Case {
        WORD channels;
        DWORD rate;
        WORD bits;
    } cases[] = {{1, 22050, 8}, {2, 22050, 16}, {1, 11025, 16}, {2, 48000, 16}, {1, 44100, 8}, {2, 8000, 8}};
    for (const Case& c : cases) {
        const WAVEFORMATEX format = pcmFormat(c.channels, c.rate, c.bits);
        // c.rate frames are one second of sound at any rate, which matches the 44100 output frames
        // rendered below.
        IDirectSoundBuffer* buffer = createFilled(format, sine(format, 441.0, 0.5, c.rate));
        ASSERT_NE(buffer, nullptr);
        buffer->Play(0, 0, 0);
        std::vector<int16_t> out = render(44100);
        // Both sides are measured, so a mono source must reach left and right at the same level as
        // a stereo one.
        for (int side = 0; side < 2; ++side) {
            // Only the first 40000 of 44100 frames are measured, which keeps the end of the source
            // out of the result.
            std::vector<double> samples = SignalAnalysis::channel(out, side, 0, 40000);
            EXPECT_NEAR(SignalAnalysis::frequency(samples, 44100.0), 441.0, 1.0) << c.rate << " Hz " << c.bits;
            // A sine's RMS is its peak over the square root of 2, here about 11585, with a
            // tolerance of 1 % of full scale.
            EXPECT_NEAR(SignalAnalysis::rms(samples), 0.5 * 32767 / std::sqrt(2.0), 0.01 * 32767)
                << c.rate << " Hz " << c.bits << " bits";
        }
        buffer->Release();
    }
}

// Volume and pan in hundredths of a decibel, as DirectSound defines them.
TEST_F(MixerTest, VolumeAndPanAttenuateInHundredthsOfDecibel) {
    // A gain is 10^(hundredths / 2000): -602 gives 0.5 and -2000 gives 0.1. Pan attenuates only
    // the opposite side, so 2000 leaves right at 1.0 and takes left to 0.1. Volume and pan
    // multiply, as the -602 with DSBPAN_RIGHT case shows.
    struct Case {
        LONG volume, pan;
        double left, right;  // expected gain per channel
    } cases[] = {
        {0, 0, 1.0, 1.0},
        {-602, 0, 0.5, 0.5},
        {-2000, 0, 0.1, 0.1},
        {0, -5000, 1.0, std::pow(10.0, -2.5)},
        {0, 2000, 0.1, 1.0},
        {-602, DSBPAN_RIGHT, 0.0, 0.5},
        {DSBVOLUME_MIN, 0, 0.0, 0.0},
    };
    const WAVEFORMATEX format = pcmFormat(2, 44100, 16);
    for (const Case& c : cases) {
        IDirectSoundBuffer* buffer = createFilled(format, sine(format, 1000.0, 0.8, 44100));
        ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
        ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
        buffer->Play(0, 0, 0);
        // 8820 frames are 0.2 s, exactly 200 periods of 1000 Hz, so no partial period skews the
        // RMS.
        std::vector<int16_t> out = render(8820);
        const double full = 0.8 * 32767 / std::sqrt(2.0);
        EXPECT_NEAR(SignalAnalysis::rms(SignalAnalysis::channel(out, 0)) / full, c.left, 0.005)
            << c.volume << "/" << c.pan;
        EXPECT_NEAR(SignalAnalysis::rms(SignalAnalysis::channel(out, 1)) / full, c.right, 0.005)
            << c.volume << "/" << c.pan;
        buffer->Release();
    }
    // Created without DSBCAPS_CTRLVOLUME, so the volume call must be refused rather than ignored.
    IDirectSoundBuffer* plain = createFilled(format, sine(format, 1000.0, 0.8, 100), 0);
    EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
    plain->Release();
}

// Many voices add up and clip instead of wrapping around.
TEST_F(MixerTest, SumClipsAtFullScale) {
    const WAVEFORMATEX format = pcmFormat(1, 44100, 16);
    std::vector<uint8_t> loud(4410 * 2);
    for (size_t i = 0; i < loud.size(); i += 2) {
        const int16_t value = 30000;
        memcpy(&loud[i], &value, 2);
    }
    IDirectSoundBuffer* a = createFilled(format, loud);
    IDirectSoundBuffer* b = createFilled(format, loud);
    a->Play(0, 0, 0);
    b->Play(0, 0, 0);
    // 30000 + 30000 = 60000 must clip to 32767; wrapped to 16 bits it would be -5536. Samples 0
    // and 199 are the left of the first frame and the right of the last, so the mono source is
    // checked on both sides.
    std::vector<int16_t> out = render(100);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[199], 32767);
    a->Release();
    b->Release();
}

TEST_F(MixerTest, LoopingWrapsAndCursorFollowsTheClock) {
    const WAVEFORMATEX format = pcmFormat(1, 22050, 16);
    IDirectSoundBuffer* buffer = createFilled(format, sine(format, 441.0, 0.5, 2205));  // 0.1 s
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    render(4410 * 3 + 882);  // 0.32 s: three loops and a fifth
    DWORD play = 0, status = 0;
    buffer->GetCurrentPosition(&play, nullptr);
    buffer->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // 14112 output frames are 7056 source frames at half the rate. Less three loops of 2205 that
    // leaves 441, and the cursor counts bytes, two per frame.
    EXPECT_EQ(play, 441u * 2);
    // Stop keeps the cursor; Play goes on from it.
    buffer->Stop();
    render(1000);
    buffer->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 441u * 2);
    // 4410 is the buffer's size in bytes, one past the last valid offset.
    EXPECT_EQ(buffer->SetCurrentPosition(2205 * 2), DSERR_INVALIDPARAM);
    buffer->Release();
}

TEST_F(MixerTest, LockSplitsAtTheEndOfTheBuffer) {
    const WAVEFORMATEX format = pcmFormat(2, 44100, 16);
    IDirectSoundBuffer* buffer = createFilled(format, std::vector<uint8_t>(4000));
    void *part1, *part2;
    DWORD bytes1, bytes2;
    // From offset 3000 only 1000 bytes remain before the end of the 4000, so the other 1000 come
    // from the start of the buffer.
    ASSERT_EQ(buffer->Lock(3000, 2000, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
    EXPECT_EQ(bytes1, 1000u);
    EXPECT_EQ(bytes2, 1000u);
    // The second part begins at offset 0, exactly 3000 bytes below the first.
    EXPECT_EQ(static_cast<uint8_t*>(part2) + 3000, static_cast<uint8_t*>(part1));
    EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
    // Without room for a second part, only the first is handed out.
    ASSERT_EQ(buffer->Lock(3000, 2000, &part1, &bytes1, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(bytes1, 1000u);
    buffer->Unlock(part1, bytes1, nullptr, 0);
    // An offset equal to the size is out of range, and so is a length greater than the whole
    // buffer, even from offset 0.
    EXPECT_EQ(buffer->Lock(4000, 4, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(0, 4004, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    buffer->Release();
}

TEST_F(MixerTest, RefusesFormatsItCannotPlay) {
    WAVEFORMATEX formats[] = {pcmFormat(3, 44100, 16), pcmFormat(2, 44100, 24), pcmFormat(2, 50, 16),
                              pcmFormat(2, 44100, 16)};
    // Two channels of 16 bits need a block of 4, so this format contradicts itself although its
    // other fields are playable.
    formats[3].nBlockAlign = 3;
    for (WAVEFORMATEX& format : formats) {
        DSBUFFERDESC description{};
        description.dwSize = sizeof(description);
        description.dwBufferBytes = 4096;
        description.lpwfxFormat = &format;
        // A non-null start value shows that a refused call clears the output pointer.
        IDirectSoundBuffer* buffer = reinterpret_cast<IDirectSoundBuffer*>(1);
        EXPECT_EQ(directSound_->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_BADFORMAT);
        EXPECT_EQ(buffer, nullptr);
    }
}

// Notifications fire when the cursor passes each offset; a part played again without having been
// rewritten counts as an underrun, a rewritten one does not.
TEST_F(MixerTest, NotificationsAndUnderruns) {
    const WAVEFORMATEX format = pcmFormat(2, 44100, 16);
    const DWORD part = 4410 * 4;  // 0.1 s
    IDirectSoundBuffer* buffer =
        createFilled(format, std::vector<uint8_t>(part * 4), DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_CTRLVOLUME);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    HANDLE events[4];
    DSBPOSITIONNOTIFY positions[4];
    for (int i = 0; i < 4; ++i) {
        // Auto-reset events: a successful wait clears the event, so each later check needs a new
        // signal.
        events[i] = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        // Each offset is the last byte of its part: 17639, 35279, 52919 and 70559. The final one
        // sits at the buffer's end, the layout for which the buffer tracks rewritten parts.
        positions[i] = {part * (i + 1) - 1, events[i]};
    }
    ASSERT_EQ(notify->SetNotificationPositions(4, positions), DS_OK);
    // The notify interface shares the buffer's reference count, so this only drops the reference
    // QueryInterface added; the positions stay set.
    notify->Release();
    void* whole;
    DWORD wholeBytes;
    // Locking and unlocking everything after the positions are set marks all four parts as
    // written. The fill in createFilled came before there were parts to track.
    buffer->Lock(0, 0, &whole, &wholeBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    buffer->Unlock(whole, wholeBytes, nullptr, 0);
    buffer->Play(0, 0, DSBPLAY_LOOPING);

    // After 4409 frames the cursor is at byte 17636, short of offset 17639; one more frame takes
    // it to 17640 and past it.
    render(4410 - 1);
    EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_TIMEOUT);
    render(1);
    EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_TIMEOUT);
    // Refill parts 0 and 1 once they have played; parts 2 and 3 are left stale.
    render(4410);
    EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_OBJECT_0);
    for (DWORD offset : {DWORD(0), part}) {
        void* p;
        DWORD n;
        buffer->Lock(offset, part, &p, &n, nullptr, nullptr, 0);
        buffer->Unlock(p, n, nullptr, 0);
    }
    render(4410 * 2);  // wraps into part 0: rewritten, no underrun
    DirectSoundMixerStatistics statistics{};
    DirectSoundMixerGetStatistics(&statistics);
    EXPECT_EQ(statistics.underruns, 0u);
    // The cursor plays parts 0 and 1 and arrives at the start of part 2, last played two renders
    // ago and not refilled since. Reaching it is enough to count the one underrun.
    render(4410 * 2);  // into parts 1 (fresh) and 2 (stale)
    DirectSoundMixerGetStatistics(&statistics);
    EXPECT_EQ(statistics.underruns, 1u);
    // Set when the previous render passed the end of the buffer; the event stays signalled until
    // this wait takes it.
    EXPECT_EQ(WaitForSingleObject(events[3], 0), WAIT_OBJECT_0);
    buffer->Release();
    // The buffer keeps these handles in its notification list, so they are closed only after it is
    // released.
    for (HANDLE event : events) CloseHandle(event);
}

// DSBPN_OFFSETSTOP fires when the buffer is stopped and when a buffer that does not loop ends.
TEST_F(MixerTest, StopNotification) {
    const WAVEFORMATEX format = pcmFormat(2, 44100, 16);
    IDirectSoundBuffer* buffer = createFilled(format, std::vector<uint8_t>(4410 * 4), DSBCAPS_CTRLPOSITIONNOTIFY);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    HANDLE stopped = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DSBPOSITIONNOTIFY position = {DSBPN_OFFSETSTOP, stopped};
    ASSERT_EQ(notify->SetNotificationPositions(1, &position), DS_OK);
    buffer->Play(0, 0, 0);
    EXPECT_EQ(notify->SetNotificationPositions(1, &position), DSERR_INVALIDCALL);  // not while playing
    render(1000);
    EXPECT_EQ(WaitForSingleObject(stopped, 0), WAIT_TIMEOUT);
    buffer->Stop();
    EXPECT_EQ(WaitForSingleObject(stopped, 0), WAIT_OBJECT_0);
    buffer->Play(0, 0, 0);
    // Play goes on from frame 1000, so 3410 frames remain and 4000 reach the end. The wait above
    // cleared the event, so this signal can only come from the buffer ending.
    render(4000);
    EXPECT_EQ(WaitForSingleObject(stopped, 0), WAIT_OBJECT_0);
    notify->Release();
    buffer->Release();
    CloseHandle(stopped);
}

// Buffers created, filled, played and released on other threads while the mixer runs.
TEST_F(MixerTest, BuffersComeAndGoWhileMixing) {
    const WAVEFORMATEX format = pcmFormat(1, 22050, 8);
    const std::vector<uint8_t> bytes = sine(format, 300.0, 0.5, 2205);
    std::atomic<bool> stop{false};
    std::thread mixer([&] {
        // Small blocks of 512 frames make the mixer pass over its playing list often while buffers
        // join and leave it.
        std::vector<int16_t> out(512 * 2);
        while (!stop.load()) DirectSoundMixerRender(out.data(), 512);
    });
    std::vector<std::thread> users;
    for (int t = 0; t < 3; ++t) {
        users.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                IDirectSoundBuffer* buffer = createFilled(format, bytes);
                // A refused creation is tolerated here; the test is about lifetime, not about how
                // many buffers fit.
                if (!buffer) continue;
                buffer->SetVolume(-100 * (i % 10));
                buffer->Play(0, 0, i % 2 ? DSBPLAY_LOOPING : 0);
                DWORD play;
                buffer->GetCurrentPosition(&play, nullptr);
                // Two in three buffers are released without Stop, and the looping ones among them
                // never end by themselves, so Release must also take a playing buffer out of the
                // mixer.
                if (i % 3 == 0) buffer->Stop();
                buffer->Release();
            }
        });
    }
    for (std::thread& user : users) user.join();
    // The mixer is told to stop only after all users are done, so it overlaps their whole run. It
    // is joined before the statistics are read, so nothing is still mixing when both counts must
    // be 0.
    stop = true;
    mixer.join();
    DirectSoundMixerStatistics statistics{};
    DirectSoundMixerGetStatistics(&statistics);
    EXPECT_EQ(statistics.liveBuffers, 0u);
    EXPECT_EQ(statistics.playingBuffers, 0u);
}

}  // namespace
