// Streams: segments refilled by their own threads while the mixer plays them.
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

#include "Bridges/Audio/tests/AudioFixture.h"

namespace {

using AudioTest::AudioDeviceTest;
using AudioTest::media;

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
        samples.insert(samples.end(), reinterpret_cast<int16_t*>(block), reinterpret_cast<int16_t*>(block + count));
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

// 12 s of a 10 s Ogg file (so across the refills and its wrap to the start): exactly the
// directly decoded PCM, with no gap and no repeated segment.
TEST_F(AudioDeviceTest, OggStreamPlaysContinuouslyAcrossRefills) {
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

TEST_F(AudioDeviceTest, MonoOggStreamIsResampled) {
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

// A 16-bit stereo 44.1 kHz WAV stream: one-second segments of 176 400 bytes in a buffer of
// 705 600 bytes, refilled at 176 399, 352 799, 529 199 and 705 599. The sound is exact across
// every refill, and after the end of a file that does not loop comes silence, not old data.
TEST_F(AudioDeviceTest, WavStreamSegmentsAndSilenceAfterTheEnd) {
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
TEST_F(AudioDeviceTest, EightBitStreamEndsInSilence) {
    const int id = AudioDeviceStreamOpen(media().tone8.c_str(), AUDIO_NAME_FILE);
    ASSERT_GE(AudioDeviceSysPlayStream(id), 0);
    const std::vector<int16_t> out = render(44100 * 3);
    EXPECT_NEAR(SignalAnalysis::rms(SignalAnalysis::channel(out, 0, 2000, 40000)), 0.5 * 32767 / std::sqrt(2.0),
                0.02 * 32767);
    EXPECT_LE(SignalAnalysis::peak(SignalAnalysis::channel(out, 0, 44100 + 100)), 256.0);
    EXPECT_EQ(underruns(), 0u);
    AudioDeviceStreamClose(id);
}

// A WAV stream with a "cue " chunk starts over seamlessly at its end.
TEST_F(AudioDeviceTest, LoopingWavStreamStartsOver) {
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
TEST_F(AudioDeviceTest, LoopingStreamOfACutFileRepeatsWholeFrames) {
    const std::vector<int16_t> sweep = AudioTest::wavSamples(media().sweep16);
    const std::vector<int16_t> loop(sweep.begin(), sweep.begin() + 30000 * 2);
    const int id = AudioDeviceStreamOpen(loopingWavEndingInsideAFrame(loop).c_str(), AUDIO_NAME_FILE);
    ASSERT_GE(AudioDeviceSysPlayStream(id), 0);
    const std::vector<int16_t> out = render(44100 * 4);  // about six passes
    EXPECT_EQ(firstDifference(out, loop), -1);
    AudioDeviceStreamClose(id);
}

TEST_F(AudioDeviceTest, PausedStreamResumesWhereItStopped) {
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
TEST_F(AudioDeviceTest, StreamPausedByTheEngineStaysPausedThroughUnpauseAll) {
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
// ends its threads and leaves that sound alone.
TEST_F(AudioDeviceTest, StopAllThenCloseEndsThreadsAndSparesTheNewOwner) {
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
