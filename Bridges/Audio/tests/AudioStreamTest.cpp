// Streams: segments refilled by their own threads while the device plays them, in real time on
// the platform's device and on the mixer's output (Linux).
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>

#include "Bridges/Audio/StreamRefillSeam.h"
#include "Bridges/Audio/tests/AudioFixture.h"
#include "Platform/DynamicLinkLibrary.h"

namespace {

using AudioTest::AudioDeviceTest;
using AudioTest::AudioMixerOutputTest;
using AudioTest::media;
using AudioTest::onTime;
using AudioTest::Stopwatch;
using AudioTest::TIME_TOLERANCE;

// The whole file decoded directly with libvorbisfile, as 16-bit little-endian PCM.
std::vector<int16_t> decodeOgg(const std::string& file) {
    OggVorbis_File vorbis;
    std::vector<int16_t> samples;
    if (ov_fopen(file.c_str(), &vorbis) != 0) return samples;
    char block[8192];
    int section = 0;
    for (;;) {
        const long count = ov_read(&vorbis, block, sizeof(block), 0, 2, 1, &section);
        if (count <= 0) break;
        samples.insert(samples.end(), reinterpret_cast<int16_t*>(block),
                       reinterpret_cast<int16_t*>(block + count));
    }
    ov_clear(&vorbis);
    return samples;
}

// Index of the first sample where `out` differs from `expected` read cyclically, or -1.
long firstDifference(const std::vector<int16_t>& out, const std::vector<int16_t>& expected) {
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] != expected[i % expected.size()]) return static_cast<long>(i);
    return -1;
}

// Where `heard` starts in `source` read cyclically: the first place whose next 64 frames match;
// -1 when none does.
long placeInSource(const std::vector<int16_t>& heard, const std::vector<int16_t>& source) {
    const size_t probe = 64 * 2;
    if (heard.size() < probe) return -1;
    for (size_t at = 0; at < source.size(); at += 2) {
        size_t i = 0;
        while (i < probe && heard[i] == source[(at + i) % source.size()]) ++i;
        if (i == probe) return static_cast<long>(at);
    }
    return -1;
}

// Whether `heard` is one unbroken run of `source` (read cyclically): the segments of a stream
// in the order they were decoded.
::testing::AssertionResult playsInOrder(const std::vector<int16_t>& heard, const std::vector<int16_t>& source) {
    const long start = placeInSource(heard, source);
    if (start < 0) return ::testing::AssertionFailure() << "the start is nowhere in the file";
    for (size_t i = 0; i < heard.size(); ++i)
        if (heard[i] != source[(size_t(start) + i) % source.size()])
            return ::testing::AssertionFailure() << "out of order " << double(i / 2) / 44100.0
                                                 << " s after the start (at " << double(start / 2) / 44100.0
                                                 << " s of the file)";
    return ::testing::AssertionSuccess();
}

// Holds the refill thread at the seam: once armed, the next refill request it takes stops there
// until released; says when that request is done.
class RefillGate {
public:
    RefillGate() { AudioStreamSetRefillHook(&RefillGate::hook, this); }
    ~RefillGate() {
        release();
        AudioStreamSetRefillHook(nullptr, nullptr);
    }
    void arm() {
        std::lock_guard<std::mutex> guard(lock_);
        armed_ = true;
    }
    // Whether a request reached the seam within two seconds (it is held there now).
    bool waitUntilHeld() {
        std::unique_lock<std::mutex> guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(2), [this] { return held_; });
    }
    void release() {
        std::lock_guard<std::mutex> guard(lock_);
        armed_ = false;
        open_ = true;
        changed_.notify_all();
    }
    // Whether the held request was carried out within two seconds of its release.
    bool waitUntilDone() {
        std::unique_lock<std::mutex> guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(2), [this] { return done_; });
    }

private:
    static void hook(int stage, void* user) {
        auto* gate = static_cast<RefillGate*>(user);
        std::unique_lock<std::mutex> guard(gate->lock_);
        if (stage == AUDIO_REFILL_TAKEN && gate->armed_ && !gate->held_) {
            gate->held_ = true;
            gate->changed_.notify_all();
            gate->changed_.wait_for(guard, std::chrono::seconds(5), [gate] { return gate->open_; });
        } else if (stage == AUDIO_REFILL_DONE && gate->held_ && !gate->done_) {
            gate->done_ = true;
            gate->changed_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    bool armed_ = false, held_ = false, open_ = false, done_ = false;
};

// ---- on the platform's device, in real time ----------------------------------------------------

// The stream's voice plays at the device's rate, over the refills of its one-second segments.
TEST_F(AudioDeviceTest, StreamPlaysInRealTimeAcrossItsSegments) {
    const int id = AudioDeviceStreamOpen(media().music6.c_str(), AUDIO_NAME_FILE);
    ASSERT_NE(id, -1);
    const int voice = AudioDeviceSysPlayStream(id);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    const double start = AudioTest::waitForPlayback(voice) / 176400.0;
    const Stopwatch clock;
    for (double at : {0.5, 1.5, 2.5}) {
        AudioTest::waitSeconds(at - clock.seconds());
        uint32_t position = 0;
        ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &position)) << at;
        EXPECT_TRUE(onTime(clock.seconds(), position / 176400.0 - start)) << at;
    }
    AudioDeviceStreamClose(id);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
    EXPECT_EQ(AudioDeviceGetStatus(), AudioTest::expectedStatus(0, 1));
}

// The refills follow the playback: the whole buffer when the stream starts, then each one-second
// segment once it has played, as the device's position notifications ask. The "log" plug-in
// (SoundCodecLog.cpp) counts its reads.
TEST_F(AudioDeviceTest, StreamRefillsFollowThePlayback) {
    ASSERT_TRUE(AudioDeviceFilterRegister("log"));
    DynamicLinkLibrary plugin;
    ASSERT_TRUE(plugin.initialize("SoundCodecLog.dll").success(1));
    void* address = nullptr;
    ASSERT_TRUE(plugin.getFunctionAddress(&address, "TakeReadTimes").success(1));
    const auto takeReadTimes = reinterpret_cast<int (*)(int64_t*, int)>(address);
    int64_t times[16];
    takeReadTimes(times, 16);
    const int id = AudioDeviceStreamOpen(TestMedia::writeFile("silence.log", {0}).c_str(), AUDIO_NAME_FILE);
    ASSERT_NE(id, -1);
    EXPECT_EQ(takeReadTimes(times, 16), 0);
    const int voice = AudioDeviceSysPlayStream(id);
    ASSERT_GE(voice, 0);
    EXPECT_EQ(takeReadTimes(times, 16), 4);  // the four segments
    // Until the third refill, at every look: one refill for each segment the device has played,
    // by its own position, however slow a busy machine makes it (the refill comes when the mixer
    // reaches the segment's end, a little ahead of the position heard).
    const Stopwatch clock;
    const uint32_t segment = 176400, buffer = 4 * segment;
    uint32_t last = 0, played = 0;
    int refills = 0;
    while (refills < 3 && clock.seconds() < 10.0) {
        refills += takeReadTimes(times, 16);
        uint32_t position = 0;
        ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &position));
        played += (position + buffer - last) % buffer;
        last = position;
        const double segments = double(played) / segment;
        ASSERT_LE(refills, static_cast<int>(segments + TIME_TOLERANCE))
            << "early, " << segments << " segments played";
        ASSERT_GE(refills, static_cast<int>(segments - TIME_TOLERANCE))
            << "late, " << segments << " segments played";
        Sleep(10);
    }
    EXPECT_EQ(refills, 3);
    AudioDeviceStreamClose(id);
}

// A paused stream holds its position and goes on from there.
TEST_F(AudioDeviceTest, PausedStreamHoldsItsPosition) {
    const int id = AudioDeviceStreamOpen(media().music6.c_str(), AUDIO_NAME_FILE);
    const int voice = AudioDeviceSysPlayStream(id);
    ASSERT_GE(voice, 0);
    AudioTest::waitSeconds(0.5);
    uint32_t before = 0;
    ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &before));
    AudioDeviceSysPauseStream(id);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
    AudioTest::waitSeconds(0.5);
    uint32_t position = 7;
    EXPECT_FALSE(AudioDeviceSysGetPlaybackPosition(voice, &position));
    EXPECT_EQ(position, 7u);
    AudioDeviceSysResumeStream(id);
    const Stopwatch clock;
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    uint32_t after = 0;
    ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &after));
    EXPECT_LT(double(after) - double(before), TIME_TOLERANCE * 176400)
        << "the pause did not hold the position";
    AudioTest::waitSeconds(0.5);
    ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &position));
    EXPECT_TRUE(onTime(clock.seconds(), (double(position) - double(after)) / 176400.0));
    AudioDeviceStreamClose(id);
}

// A stream the engine paused stays paused through a pause and unpause of everything, and plays
// again when the engine resumes it.
TEST_F(AudioDeviceTest, StreamPausedByTheEngineStaysPausedThroughUnpauseAllInRealTime) {
    const int id = AudioDeviceStreamOpen(media().ogg44.c_str(), AUDIO_NAME_FILE);
    const int voice = AudioDeviceSysPlayStream(id);
    ASSERT_GE(voice, 0);
    AudioTest::waitSeconds(0.2);
    AudioDeviceSysPauseStream(id);
    AudioDevicePauseSounds();
    AudioDeviceUnpauseSounds();
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
    AudioTest::waitSeconds(0.2);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
    AudioDeviceSysResumeStream(id);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    AudioTest::waitSeconds(0.2);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    AudioDeviceStreamClose(id);
}

TEST_F(AudioDeviceTest, ClosingRightAfterOpeningLeavesNoThread) {
    const int threadsBefore = AudioTest::threadCount();
    for (int i = 0; i < 20; ++i) {
        const int id = AudioDeviceStreamOpen(media().ogg44.c_str(), AUDIO_NAME_FILE);
        ASSERT_NE(id, -1);
        AudioDeviceStreamClose(id);
    }
    EXPECT_EQ(AudioTest::waitForThreadCount(threadsBefore), threadsBefore);
}

TEST_F(AudioDeviceTest, FailedOpensStartNoThreadsAndCloseFreesThem) {
    const int threadsBefore = AudioTest::threadCount();
    EXPECT_EQ(AudioDeviceStreamOpen(TestMedia::path("missing.ogg").c_str(), AUDIO_NAME_FILE), -1);
    EXPECT_EQ(AudioDeviceStreamOpen(media().noise.c_str(), AUDIO_NAME_FILE), -1);
    EXPECT_EQ(AudioTest::threadCount(), threadsBefore);
    AudioDeviceStreamClose(-1);
    AudioDeviceStreamClose(-1);
    // Not open: no voice is taken.
    EXPECT_EQ(AudioDeviceSysPlayStream(12345), -1);
    EXPECT_EQ(AudioDeviceSysPlayStream(-1), -1);
    EXPECT_NE(std::string(AudioDeviceGetStatus()).find("active voices: [0]"), std::string::npos);
}

// The same name twice gives two streams with one id; the first one opened is the one acted on.
// A stream whose voice is still taken is not played a second time.
TEST_F(AudioDeviceTest, SameNameTwiceAndSecondPlay) {
    const int first = AudioDeviceStreamOpen(media().ogg44.c_str(), AUDIO_NAME_FILE);
    const int second = AudioDeviceStreamOpen(media().ogg44.c_str(), AUDIO_NAME_FILE);
    EXPECT_EQ(first, second);
    EXPECT_EQ(AudioDeviceSysPlayStream(first), 0);
    EXPECT_EQ(AudioDeviceSysPlayStream(first), -1);  // the first stream plays already
    AudioDeviceSysPauseStream(first);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(0));
    EXPECT_EQ(AudioDeviceSysPlayStream(first), -1);  // paused still holds its voice
    AudioDeviceSysResumeStream(first);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(0));
    AudioDeviceStreamClose(first);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(0));
    EXPECT_EQ(AudioDeviceSysPlayStream(first), 0);  // now the second stream of that id
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(0));
    AudioDeviceStreamClose(first);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(0));
}

// After AudioDeviceStopAllSounds the stream's voice may go to a sound; closing the stream then
// ends its threads and leaves that sound playing.
TEST_F(AudioDeviceTest, StopAllThenCloseSparesTheVoicesNewOwner) {
    const int threadsBefore = AudioTest::threadCount();
    const int id = AudioDeviceStreamOpen(media().music6.c_str(), AUDIO_NAME_FILE);
    ASSERT_EQ(AudioDeviceSysPlayStream(id), 0);
    EXPECT_EQ(AudioTest::threadCount(), threadsBefore + 2);
    AudioTest::waitSeconds(1.0 + TIME_TOLERANCE);  // past the first segment: a refill was asked for
    AudioDeviceStopAllSounds();
    const int sound = AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().cue.c_str(), AUDIO_NAME_FILE));
    EXPECT_EQ(sound, 0);
    AudioTest::waitSeconds(0.5);
    AudioDeviceStreamClose(id);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(sound));
    EXPECT_EQ(AudioTest::waitForThreadCount(threadsBefore), threadsBefore);
    AudioTest::waitSeconds(0.3);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(sound));
}

// ---- on the mixer's output (Linux) -------------------------------------------------------------

// 12 s of a 10 s Ogg file (so across the refills and its wrap to the start): exactly the
// directly decoded PCM, with no gap and no repeated segment.
TEST_F(AudioMixerOutputTest, OggStreamPlaysContinuouslyAcrossRefills) {
    const std::vector<int16_t> expected = decodeOgg(media().ogg44);
    ASSERT_GT(expected.size(), 44100u * 2 * 9);
    const int id = AudioDeviceStreamOpen(media().ogg44.c_str(), AUDIO_NAME_FILE);
    ASSERT_NE(id, -1);
    const int voice = AudioDeviceSysPlayStream(id);
    ASSERT_GE(voice, 0);
    const std::vector<int16_t> out = render(44100 * 12);
    EXPECT_EQ(firstDifference(out, expected), -1);
    EXPECT_EQ(underruns(), 0u);
    AudioDeviceStreamClose(id);
}

TEST_F(AudioMixerOutputTest, MonoOggStreamIsResampled) {
    const int id = AudioDeviceStreamOpen(media().ogg22.c_str(), AUDIO_NAME_FILE);
    ASSERT_GE(AudioDeviceSysPlayStream(id), 0);
    const std::vector<int16_t> out = render(44100 * 2);
    for (int side = 0; side < 2; ++side) {
        std::vector<double> samples = SignalAnalysis::channel(out, side, 4410, 44100);
        EXPECT_NEAR(SignalAnalysis::frequency(samples, 44100.0), 440.0, 1.0);
        EXPECT_NEAR(SignalAnalysis::rms(samples), 0.5 * 32767 / std::sqrt(2.0), 0.03 * 32767);
    }
    EXPECT_EQ(underruns(), 0u);
    AudioDeviceStreamClose(id);
}

// A chained Ogg file whose second link has another rate (a 440 Hz tone at 22.05 kHz, then a
// 330 Hz one at 44.1 kHz) streams its first link alone, at its pitch: the second link, played at
// the first link's rate, would come out an octave low, at 165 Hz.
TEST_F(AudioMixerOutputTest, ChainedOggStreamKeepsItsPitchPastAFormatChange) {
    std::vector<uint8_t> chained = TestMedia::readFile(TestMedia::built("second22.ogg"));
    const std::vector<uint8_t> second = TestMedia::readFile(TestMedia::built("mono44.ogg"));
    chained.insert(chained.end(), second.begin(), second.end());
    const int id = AudioDeviceStreamOpen(TestMedia::writeFile("chained.ogg", chained).c_str(), AUDIO_NAME_FILE);
    ASSERT_GE(AudioDeviceSysPlayStream(id), 0);
    const std::vector<int16_t> out = render(44100 * 3);
    // A tenth of a second at a time, away from the seams where the one-second file starts over.
    for (uint32_t at = 4410; at + 4410 <= 44100 * 3; at += 4410) {
        if (at % 44100 > 44100 - 4410) continue;
        const std::vector<double> samples = SignalAnalysis::channel(out, 0, at, 4410);
        EXPECT_NEAR(SignalAnalysis::frequency(samples, 44100.0), 440.0, 5.0) << double(at) / 44100.0 << " s";
    }
    AudioDeviceStreamClose(id);
}

// A 16-bit stereo 44.1 kHz WAV stream: one-second segments of 176 400 bytes in a buffer of
// 705 600 bytes, refilled at 176 399, 352 799, 529 199 and 705 599. The sound is exact across
// every refill, and after the end of a file that does not loop comes silence, not old data.
TEST_F(AudioMixerOutputTest, WavStreamSegmentsAndSilenceAfterTheEnd) {
    const std::vector<int16_t> expected = AudioTest::wavSamples(media().music6);
    ASSERT_EQ(expected.size(), 44100u * 2 * 6);
    const int id = AudioDeviceStreamOpen(media().music6.c_str(), AUDIO_NAME_FILE);
    const int voice = AudioDeviceSysPlayStream(id);
    ASSERT_GE(voice, 0);
    const std::vector<int16_t> out = render(44100 * 8);
    uint32_t position = 0;
    ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &position));
    EXPECT_EQ(position, (44100u * 8 * 4) % 705600u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
    EXPECT_EQ(SignalAnalysis::peak(SignalAnalysis::channel(out, 0, 44100 * 6)), 0.0);
    EXPECT_EQ(SignalAnalysis::peak(SignalAnalysis::channel(out, 1, 44100 * 6)), 0.0);
    EXPECT_EQ(underruns(), 0u);
    AudioDeviceStreamClose(id);
}

// Past the end of an 8-bit file, silence is the 8-bit midpoint, not zero bytes (full negative).
TEST_F(AudioMixerOutputTest, EightBitStreamEndsInSilence) {
    const int id = AudioDeviceStreamOpen(media().tone8.c_str(), AUDIO_NAME_FILE);
    ASSERT_GE(AudioDeviceSysPlayStream(id), 0);
    const std::vector<int16_t> out = render(44100 * 3);
    EXPECT_NEAR(SignalAnalysis::rms(SignalAnalysis::channel(out, 0, 2000, 40000)),
                0.5 * 32767 / std::sqrt(2.0), 0.02 * 32767);
    EXPECT_LE(SignalAnalysis::peak(SignalAnalysis::channel(out, 0, 44100 + 100)), 256.0);
    EXPECT_EQ(underruns(), 0u);
    AudioDeviceStreamClose(id);
}

// A refill request taken before the stream's voice was stopped (AudioDeviceStopAllSounds or
// AudioDeviceSysStopSound) and carried out after the stream was played again must not write into
// the new play: every segment then holds sound not yet heard. The refill thread is held at the
// seam with the request of the first segment's end while the engine stops and replays; what is
// heard after the replay is the file in order.
TEST_F(AudioMixerOutputTest, RefillRequestFromBeforeAReplayLeavesTheReplayInOrder) {
    const std::vector<int16_t> source = decodeOgg(media().ogg44);
    const struct {
        const char* stop;
        void (*run)(int voice);
    } cases[] = {
        {"AudioDeviceStopAllSounds", [](int) { AudioDeviceStopAllSounds(); }},
        {"AudioDeviceSysStopSound", [](int voice) { AudioDeviceSysStopSound(voice); }},
    };
    for (const auto& c : cases) {
        const int id = AudioDeviceStreamOpen(media().ogg44.c_str(), AUDIO_NAME_FILE);
        const int voice = AudioDeviceSysPlayStream(id);
        ASSERT_GE(voice, 0) << c.stop;
        RefillGate gate;
        gate.arm();
        render(44100);  // past the end of the first segment (under a second for this file)
        ASSERT_TRUE(gate.waitUntilHeld()) << c.stop;
        c.run(voice);
        ASSERT_GE(AudioDeviceSysPlayStream(id), 0) << c.stop;
        gate.release();
        ASSERT_TRUE(gate.waitUntilDone()) << c.stop;
        EXPECT_TRUE(playsInOrder(render(44100 * 6), source)) << c.stop;
        AudioDeviceStreamClose(id);
    }
    EXPECT_EQ(underruns(), 0u);
}

// The frames of one segment of an Ogg stream: a buffer sized from the nominal bit rate, in whole
// units of an eighth of a second's samples.
uint32_t oggSegmentFrames(const std::string& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) return 0;
    const vorbis_info* info = ov_info(&vorbis, -1);
    const uint32_t unit = static_cast<uint32_t>(info->rate / 8 * info->channels);
    uint32_t bytes = static_cast<uint32_t>(info->bitrate_nominal);
    bytes -= bytes % unit;
    const uint32_t frames = bytes / (2 * static_cast<uint32_t>(info->channels));
    ov_clear(&vorbis);
    return frames;
}

// Soak: a stream stopped and played again many times, a few segments in, right after the mixer
// passed the end of a segment (its refill request then still in flight) or anywhere. Every play
// is heard in order.
TEST_F(AudioMixerOutputTest, ReplayedStreamIsHeardInOrderEveryTime) {
    const std::vector<int16_t> source = decodeOgg(media().ogg44);
    const uint32_t segment = oggSegmentFrames(media().ogg44);
    ASSERT_GT(segment, 4096u);
    const int id = AudioDeviceStreamOpen(media().ogg44.c_str(), AUDIO_NAME_FILE);
    ASSERT_NE(id, -1);
    std::mt19937 random(20270104);
    for (int replay = 0; replay < 150 && !HasFailure(); ++replay) {
        ASSERT_GE(AudioDeviceSysPlayStream(id), 0) << "replay " << replay;
        // With the pauses refills need: mostly up to a little before the end of segment 1 or 2,
        // then across that end with none (the stop comes at once); sometimes to anywhere.
        const uint32_t end = (1 + random() % 2) * segment;
        std::vector<int16_t> heard;
        if (replay % 4 == 3) {
            heard = render(end - random() % segment);
        } else {
            heard = render(end - 1024);
            const std::vector<int16_t> last = render(1024 + 256 + random() % 512, 0);
            heard.insert(heard.end(), last.begin(), last.end());
        }
        AudioDeviceStopAllSounds();
        EXPECT_TRUE(playsInOrder(heard, source)) << "replay " << replay;
    }
    EXPECT_EQ(underruns(), 0u);
    AudioDeviceStreamClose(id);
}

// A WAV stream with a "cue " chunk starts over seamlessly at its end.
TEST_F(AudioMixerOutputTest, LoopingWavStreamStartsOver) {
    const std::vector<int16_t> expected = AudioTest::wavSamples(media().cue);
    const int id = AudioDeviceStreamOpen(media().cue.c_str(), AUDIO_NAME_FILE);
    ASSERT_GE(AudioDeviceSysPlayStream(id), 0);
    const std::vector<int16_t> out = render(44100 * 6);
    EXPECT_EQ(firstDifference(out, expected), -1);
    AudioDeviceStreamClose(id);
}

// A looping 16-bit stereo WAV ("cue " before "data") whose "data" chunk claims more than the
// file holds; the file ends one byte into a sample frame.
std::string loopingWavEndingInsideAFrame(const std::vector<int16_t>& frames) {
    std::vector<uint8_t> bytes(12 + 24);
    memcpy(&bytes[0], "RIFFxxxxWAVEfmt ", 16);
    TestMedia::put32(bytes, 16, 16);
    const uint8_t format[16] = {1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0};  // PCM 44100 Hz
    memcpy(&bytes[20], format, 16);
    const std::vector<uint8_t> cue = TestMedia::cueChunkBody();
    bytes.insert(bytes.end(), {'c', 'u', 'e', ' ', 0, 0, 0, 0});
    TestMedia::put32(bytes, bytes.size() - 4, static_cast<uint32_t>(cue.size()));
    bytes.insert(bytes.end(), cue.begin(), cue.end());
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a', 0, 0, 0, 0});
    TestMedia::put32(bytes, bytes.size() - 4, static_cast<uint32_t>(frames.size() * 2 + 4000));
    const uint8_t* pcm = reinterpret_cast<const uint8_t*>(frames.data());
    bytes.insert(bytes.end(), pcm, pcm + frames.size() * 2);
    bytes.push_back(0x55);  // the first byte of a frame the file does not hold whole
    TestMedia::put32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    return TestMedia::writeFile("cutlooping.wav", bytes);
}

// Streamed with a loop, a file cut inside a frame repeats its whole frames only: a stray byte
// would shift every second pass by one byte, which plays as noise.
TEST_F(AudioMixerOutputTest, LoopingStreamOfACutFileRepeatsWholeFrames) {
    const std::vector<int16_t> sweep = AudioTest::wavSamples(media().sweep16);
    const std::vector<int16_t> loop(sweep.begin(), sweep.begin() + 30000 * 2);
    const int id = AudioDeviceStreamOpen(loopingWavEndingInsideAFrame(loop).c_str(), AUDIO_NAME_FILE);
    ASSERT_GE(AudioDeviceSysPlayStream(id), 0);
    const std::vector<int16_t> out = render(44100 * 4);  // about six passes
    EXPECT_EQ(firstDifference(out, loop), -1);
    AudioDeviceStreamClose(id);
}

TEST_F(AudioMixerOutputTest, PausedStreamResumesWhereItStopped) {
    const std::vector<int16_t> expected = AudioTest::wavSamples(media().music6);
    const int id = AudioDeviceStreamOpen(media().music6.c_str(), AUDIO_NAME_FILE);
    const int voice = AudioDeviceSysPlayStream(id);
    std::vector<int16_t> before = render(50000);
    AudioDeviceSysPauseStream(id);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
    EXPECT_EQ(SignalAnalysis::peak(SignalAnalysis::channel(render(20000), 0)), 0.0);
    AudioDeviceSysResumeStream(id);
    std::vector<int16_t> after = render(100000);
    before.insert(before.end(), after.begin(), after.end());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), expected.begin()));
    AudioDeviceStreamClose(id);
}

// A stream the engine paused stays paused through a pause and unpause of everything, and then
// resumes where the engine paused it.
TEST_F(AudioMixerOutputTest, StreamPausedByTheEngineStaysPausedThroughUnpauseAll) {
    const std::vector<int16_t> expected = AudioTest::wavSamples(media().music6);
    const int id = AudioDeviceStreamOpen(media().music6.c_str(), AUDIO_NAME_FILE);
    const int voice = AudioDeviceSysPlayStream(id);
    ASSERT_GE(voice, 0);
    std::vector<int16_t> heard = render(50000);
    AudioDeviceSysPauseStream(id);
    AudioDevicePauseSounds();
    AudioDeviceUnpauseSounds();
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
    EXPECT_EQ(SignalAnalysis::peak(SignalAnalysis::channel(render(20000), 0)), 0.0);
    AudioDeviceSysResumeStream(id);
    const std::vector<int16_t> after = render(100000);
    heard.insert(heard.end(), after.begin(), after.end());
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), expected.begin()));
    AudioDeviceStreamClose(id);
}

// After AudioDeviceStopAllSounds the stream's voice may go to a sound; closing the stream then
// ends its threads and leaves that sound alone.
TEST_F(AudioMixerOutputTest, StopAllThenCloseEndsThreadsAndSparesTheNewOwner) {
    const int threadsBefore = AudioTest::threadCount();
    const int id = AudioDeviceStreamOpen(media().music6.c_str(), AUDIO_NAME_FILE);
    ASSERT_EQ(AudioDeviceSysPlayStream(id), 0);
    EXPECT_EQ(AudioTest::threadCount(), threadsBefore + 2);
    render(44100);
    AudioDeviceStopAllSounds();
    const int sound = AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().cue.c_str(), AUDIO_NAME_FILE));
    EXPECT_EQ(sound, 0);
    render(44100 * 2);  // any refill requests still queued must not touch the sound's buffer
    const std::vector<int16_t> tone = AudioTest::wavSamples(media().cue);
    AudioDeviceStreamClose(id);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(sound));
    EXPECT_EQ(AudioTest::waitForThreadCount(threadsBefore), threadsBefore);
    // Three seconds into the looping one-second tone: exactly the tone.
    EXPECT_EQ(firstDifference(render(44100), tone), -1);
}

}  // namespace
