// Device lifecycle, plug-ins, sounds and voices: in real time on the platform's device, and on the
// mixer's output (Linux).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "Bridges/Audio/tests/AudioFixture.h"
#include "OS/Win32/System.h"
#include "Platform/CRC32.h"

namespace {

using AudioTest::AudioDeviceTest;
using AudioTest::AudioMixerOutputTest;
using AudioTest::media;
using AudioTest::onTime;
using AudioTest::Stopwatch;
using AudioTest::TIME_TOLERANCE;
using AudioTest::waitUntil;
using SignalAnalysis::channel;
using SignalAnalysis::rms;

const double TONE_RMS = 0.5 * 32767 / std::sqrt(2.0);  // the test tones' level at full volume

int crcOf(const char* text) {
    return static_cast<int>(GenerateCRC32(static_cast<uint32_t>(strlen(text)), text));
}

// ---- on the platform's device, in real time ----------------------------------------------------

TEST_F(AudioDeviceTest, SecondInitializeFailsAndStatusStartsEmpty) {
    AudioDeviceParams params{AudioTest::window()};
    EXPECT_FALSE(AudioDeviceInitialize(&params));
    EXPECT_EQ(AudioDeviceGetStatus(), AudioTest::expectedStatus(0, 0));
#if !defined(_WIN32)
    EXPECT_EQ(AudioTest::deviceHardwareVoices(), 128);  // our mixer's caps: the library's voice table
#endif
}

TEST(AudioDeviceStart, RefusesANullWindowAndCanStartAfterwards) {
    AudioDeviceParams none{nullptr};
    EXPECT_FALSE(AudioDeviceInitialize(&none));
    EXPECT_FALSE(AudioDeviceInitialize(nullptr));
    AudioDeviceParams params{AudioTest::window()};
    EXPECT_TRUE(AudioDeviceInitialize(&params));
    AudioDeviceShutdown();
    EXPECT_EQ(memoryTagCounters("Audio").liveBytes, 0);
}

// The device starts COM on the thread that starts it and gives it back at shutdown.
TEST(AudioDeviceStart, StartsComForTheDeviceAndEndsItAtShutdown) {
    ASSERT_EQ(S_OK, CoInitialize(nullptr)) << "COM was already started on the test's thread";
    CoUninitialize();
    AudioDeviceParams params{AudioTest::window()};
    ASSERT_TRUE(AudioDeviceInitialize(&params));
    EXPECT_EQ(S_FALSE, CoInitialize(nullptr)) << "while the device runs, COM is started";
    CoUninitialize();
    AudioDeviceShutdown();
    EXPECT_EQ(S_OK, CoInitialize(nullptr)) << "the shutdown gave COM back";
    CoUninitialize();
}

// A one-second sound plays from where its position says, for one second, then stops; its voice
// stays taken until it is stopped.
TEST_F(AudioDeviceTest, SoundPlaysForItsLengthThenStops) {
    for (const std::string& file : {media().tone16, media().tone8}) {
        const int id = AudioDeviceSoundPrecache(file.c_str(), AUDIO_NAME_FILE);
        ASSERT_EQ(id, crcOf(file.c_str())) << file;
        const uint32_t bytesPerSecond = AudioDeviceGetAudioSampleData(id)->format.nAvgBytesPerSec;
        const int voice = AudioDeviceSysPlaySound(id);
        ASSERT_GE(voice, 0);
        EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
        const double start = double(AudioTest::waitForPlayback(voice)) / bytesPerSecond;
        const Stopwatch clock;
        AudioTest::waitSeconds(0.4);
        uint32_t position = 0;
        ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &position));
        EXPECT_TRUE(onTime(clock.seconds(), double(position) / bytesPerSecond - start)) << file;
        ASSERT_TRUE(waitUntil([&] { return !AudioDeviceIsVoicePlaying(voice); }, 3.0)) << file;
        EXPECT_TRUE(onTime(clock.seconds(), 1.0 - start)) << file;
        EXPECT_FALSE(AudioDeviceSysGetPlaybackPosition(voice, &position));
        EXPECT_EQ(AudioDeviceGetStatus(), AudioTest::expectedStatus(1, 1));
        AudioDeviceSysStopSound(voice);
        EXPECT_EQ(AudioDeviceGetStatus(), AudioTest::expectedStatus(0, 1));
    }
}

// Every level the engine may give is taken, on a playing voice, and so are the master volumes;
// voices not playing and indices past the table are refused. (What the levels do to the sound:
// SetParametersLevelsAndPans on the mixer.)
TEST_F(AudioDeviceTest, LevelsAndMasterVolumesAreAccepted) {
    const int voice =
        AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().sweep16.c_str(), AUDIO_NAME_FILE));
    ASSERT_GE(voice, 0);
    const float levels[][2] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {0.1f, 0.1f}, {0.01f, 0.01f}, {0.0f, 0.0f},
                               {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 1.0f}, {0.3f, 0.9f}};
    for (const auto& level : levels) {
        EXPECT_TRUE(AudioDeviceSetParameters(voice, level[0], level[1])) << level[0] << "/" << level[1];
        EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    }
    const int stream = AudioDeviceStreamOpen(media().ogg22.c_str(), AUDIO_NAME_FILE);
    const int streamVoice = AudioDeviceSysPlayStream(stream);
    ASSERT_GE(streamVoice, 0);
    EXPECT_TRUE(AudioDeviceSetParameters(streamVoice, 0.25f, 0.75f));
    for (const float master : {0.5f, 0.0f, 1.0f, 0.01f, 1.0f})
        AudioDeviceSysSetMasterVolume(master, 1.0f - master);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(streamVoice));
    EXPECT_FALSE(AudioDeviceSetParameters(5, 1.0f, 1.0f));    // not in use
    EXPECT_FALSE(AudioDeviceSetParameters(200, 1.0f, 1.0f));  // not a voice
    EXPECT_FALSE(AudioDeviceSetParameters(-1, 1.0f, 1.0f));
    AudioDeviceStreamClose(stream);
    AudioDeviceSysStopSound(voice);
}

// A pause holds the voice where it was; the unpause goes on from there, and the rest of the sound
// then plays for as long as it lasts.
TEST_F(AudioDeviceTest, PauseHoldsThePositionAndUnpauseGoesOn) {
    const int voice =
        AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().tone16.c_str(), AUDIO_NAME_FILE));
    ASSERT_GE(voice, 0);
    AudioTest::waitForPlayback(voice);
    AudioTest::waitSeconds(0.3);
    uint32_t before = 0;
    ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &before));
    AudioDevicePauseSounds();
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
    uint32_t position = 7;
    EXPECT_FALSE(AudioDeviceSysGetPlaybackPosition(voice, &position));
    EXPECT_EQ(position, 7u);
    AudioTest::waitSeconds(0.5);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
    AudioDeviceUnpauseSounds();
    const Stopwatch sinceUnpause;
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    uint32_t after = 0;
    ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &after));
    EXPECT_GE(after + 4 * 441, before);  // never back by more than the device's 10 ms
    EXPECT_LT(double(after) - double(before), TIME_TOLERANCE * 176400)
        << "the pause did not hold the position";
    ASSERT_TRUE(waitUntil([&] { return !AudioDeviceIsVoicePlaying(voice); }, 3.0));
    EXPECT_TRUE(onTime(sinceUnpause.seconds(), (176400.0 - after) / 176400.0));
}

// Unpausing resumes only the voices the pause stopped: a one-shot sound that had ended keeps its
// voice and must not play again. Pausing twice forgets nothing.
TEST_F(AudioDeviceTest, UnpauseResumesOnlyWhatThePauseStoppedInRealTime) {
    const std::vector<int16_t> tone = AudioTest::wavSamples(media().tone16);
    const std::vector<uint8_t> quarter(reinterpret_cast<const uint8_t*>(tone.data()),
                                       reinterpret_cast<const uint8_t*>(tone.data()) + 44100);
    const std::string blip = TestMedia::makeWav("quarter.wav", 2, 44100, 16, quarter);
    const int ended = AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(blip.c_str(), AUDIO_NAME_FILE));
    ASSERT_GE(ended, 0);
    ASSERT_TRUE(waitUntil([&] { return !AudioDeviceIsVoicePlaying(ended); }, 2.0));
    const int playing =
        AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().sweep16.c_str(), AUDIO_NAME_FILE));
    ASSERT_GE(playing, 0);
    AudioTest::waitSeconds(0.1);
    AudioDevicePauseSounds();
    AudioDevicePauseSounds();
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(playing));
    AudioDeviceUnpauseSounds();
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(ended));
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(playing));
    AudioTest::waitSeconds(0.3);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(ended));
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(playing));
    AudioDeviceStopAllSounds();
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(playing));
    EXPECT_EQ(AudioDeviceGetStatus(), AudioTest::expectedStatus(0, 2));
}

TEST_F(AudioDeviceTest, The129thPlayFails) {
    const int id = AudioDeviceSoundPrecache(media().tone8.c_str(), AUDIO_NAME_FILE);
    for (int i = 0; i < 128; ++i) ASSERT_EQ(AudioDeviceSysPlaySound(id), i);
    EXPECT_EQ(AudioDeviceSysPlaySound(id), -1);
    EXPECT_NE(std::string(AudioDeviceGetStatus()).find("Number of active voices: [128]"), std::string::npos);
    AudioDeviceSysStopSound(200);  // nothing
    AudioDeviceSysStopSound(17);
    EXPECT_EQ(AudioDeviceSysPlaySound(id), 17);
    AudioDeviceStopAllSounds();
    EXPECT_EQ(AudioDeviceGetStatus(), AudioTest::expectedStatus(0, 128));
}

// A sound with a "cue " chunk loops: it still plays past its end.
TEST_F(AudioDeviceTest, CueChunkSoundPlaysOnPastItsEnd) {
    const int looping = AudioDeviceSoundPrecache(media().cue.c_str(), AUDIO_NAME_FILE);
    ASSERT_NE(looping, -1);
    EXPECT_EQ(AudioDeviceSoundGetSound(looping)->looping, 1);
    EXPECT_EQ(
        AudioDeviceSoundGetSound(AudioDeviceSoundPrecache(media().tone16.c_str(), AUDIO_NAME_FILE))->looping,
        0);
    const int voice = AudioDeviceSysPlaySound(looping);
    ASSERT_GE(voice, 0);
    AudioTest::waitSeconds(1.0 + 2 * TIME_TOLERANCE);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    uint32_t position = 0;
    EXPECT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &position));
}

TEST_F(AudioDeviceTest, PrecacheFindsLoadedSoundsAndRetriesFailedOnes) {
    const std::string& file = media().tone16;
    const int id = AudioDeviceSoundPrecache(file.c_str(), AUDIO_NAME_FILE);
    Sound* record = AudioDeviceSoundGetSound(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(AudioDeviceSoundPrecache(file.c_str(), AUDIO_NAME_FILE), id);
    EXPECT_EQ(AudioDeviceSoundLoadDynamic(file.c_str(), AUDIO_NAME_FILE), id);
    EXPECT_EQ(AudioDeviceSoundGetSound(id), record);
    EXPECT_EQ(AudioDeviceSoundGetSoundID(file.c_str()), id);
    EXPECT_EQ(AudioDeviceSoundGetSoundID("never/loaded.wav"), -1);
    EXPECT_EQ(AudioDeviceGetAudioSampleData(id)->size, 176400u);
    EXPECT_EQ(AudioDeviceGetAudioSampleData(-1), nullptr);

    const std::string later = TestMedia::path("later.wav");
    std::error_code ignored;
    std::filesystem::remove(later, ignored);  // from an earlier run of the test in this program
    EXPECT_EQ(AudioDeviceSoundPrecache(later.c_str(), AUDIO_NAME_FILE), -1);
    TestMedia::writeFile("later.wav", TestMedia::readFile(media().tone8));
    EXPECT_EQ(AudioDeviceSoundPrecache(later.c_str(), AUDIO_NAME_FILE), crcOf(later.c_str()));
    // -1 removes the record of the failed load; releasing a loaded id frees it.
    AudioDeviceSoundRelease(-1);
    AudioDeviceSoundRelease(id);
    EXPECT_EQ(AudioDeviceSoundGetSound(id), nullptr);
    EXPECT_EQ(AudioDeviceSysPlaySound(id), -1);
}

// Files the plug-in must refuse, or play only as far as they go.
TEST_F(AudioDeviceTest, BadFilesAreRefusedOrPlayWhatTheyHold) {
    for (const std::string& file : {media().alaw, media().noise, media().ogg44}) {
        EXPECT_EQ(AudioDeviceSoundPrecache(file.c_str(), AUDIO_NAME_FILE), -1) << file;
    }
    EXPECT_EQ(AudioDeviceSoundPrecache("no-extension", AUDIO_NAME_FILE), -1);
    EXPECT_EQ(AudioDeviceSoundPrecache("file.mp3", AUDIO_NAME_FILE), -1);
    EXPECT_EQ(AudioDeviceSoundPrecache(media().tone16.c_str(), 0), -1);  // neither flag: no input
    // A truncated file holds half its data: that half loads and plays, for half a second.
    const int id = AudioDeviceSoundPrecache(media().truncated.c_str(), AUDIO_NAME_FILE);
    ASSERT_NE(id, -1);
    const uint32_t size = AudioDeviceGetAudioSampleData(id)->size;
    EXPECT_GT(size, 80000u);
    EXPECT_LT(size, 90000u);
    const int voice = AudioDeviceSysPlaySound(id);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    const uint32_t start = AudioTest::waitForPlayback(voice);
    const Stopwatch clock;
    ASSERT_TRUE(waitUntil([&] { return !AudioDeviceIsVoicePlaying(voice); }, 2.0));
    EXPECT_TRUE(onTime(clock.seconds(), (size - start) / 176400.0));
}

// "name@address,size" reads that memory, only with the memory flag.
TEST_F(AudioDeviceTest, MemoryNamesReadTheBlockOnlyWithTheMemoryFlag) {
    std::vector<uint8_t> wav = TestMedia::readFile(media().tone8);
    char name[128];
    snprintf(name, sizeof(name), "inmemory.wav@%llu,%llu",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(wav.data())),
             static_cast<unsigned long long>(wav.size()));
    EXPECT_EQ(AudioDeviceSoundPrecache(name, AUDIO_NAME_FILE), -1);  // not a file
    const int id = AudioDeviceSoundPrecache(name, AUDIO_NAME_MEMORY);
    EXPECT_EQ(id, crcOf("inmemory.wav"));
    EXPECT_NE(strchr(name, '@'), nullptr);  // the caller's text is left whole
    AudioSampleData* data = AudioDeviceGetAudioSampleData(id);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->size, 22050u);
    EXPECT_EQ(memcmp(data->data, wav.data() + wav.size() - 22050, 22050), 0);
    for (const char* malformed : {"bad.wav@12x4,100", "bad.wav@,100", "bad.wav@1234", "bad.wav@0,100"})
        EXPECT_EQ(AudioDeviceSoundPrecache(malformed, AUDIO_NAME_MEMORY), -1) << malformed;
}

// The plug-in is chosen by the extension of the file's own name: dots in folder names (either
// separator) and earlier dots in the name itself do not count.
TEST_F(AudioDeviceTest, PluginFollowsTheExtensionOfTheFileItself) {
    std::filesystem::create_directories(TestMedia::path("a.b/x.ogg"));
    std::filesystem::create_directories(TestMedia::path("a.b/y.wav"));
    const std::vector<uint8_t> tone = TestMedia::readFile(media().tone8);
    struct Case {
        std::string file;
        bool loads;
    } cases[] = {
        {TestMedia::writeFile("a.b/tone.wav", tone), true},
        {TestMedia::writeFile("a.b/x.ogg/tone.wav", tone), true},  // not the folder's "ogg"
        {TestMedia::writeFile("a.b/two.dots.wav", tone), true},
        {TestMedia::writeFile("a.b/y.wav/noextension", tone), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AudioDeviceSoundPrecache(c.file.c_str(), AUDIO_NAME_FILE) != -1, c.loads) << c.file;

    const int stream = AudioDeviceStreamOpen(
        TestMedia::writeFile("a.b/music.ogg", TestMedia::readFile(media().ogg22)).c_str(), AUDIO_NAME_FILE);
    EXPECT_NE(stream, -1);
    AudioDeviceStreamClose(stream);

    char where[64];
    snprintf(where, sizeof(where), "@%llu,%llu",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(tone.data())),
             static_cast<unsigned long long>(tone.size()));
    const struct {
        const char* name;
        bool loads;
    } memoryCases[] = {
        {"sounds.old/click.wav", true}, {"C:\\data.v2\\click.wav", true}, {"C:\\sounds.wav\\click", false}};
    for (const auto& c : memoryCases) {
        const std::string name = c.name + std::string(where);
        EXPECT_EQ(AudioDeviceSoundPrecache(name.c_str(), AUDIO_NAME_MEMORY) == crcOf(c.name), c.loads)
            << name;
    }
}

// A plug-in without "CreateInstance" is registered but makes no decoders; a missing plug-in is
// not registered.
TEST_F(AudioDeviceTest, PluginWithoutCreateInstanceMakesNoDecoders) {
    EXPECT_TRUE(AudioDeviceFilterRegister("bad"));
    const std::string file = TestMedia::writeFile("sound.bad", TestMedia::readFile(media().tone8));
    EXPECT_EQ(AudioDeviceSoundPrecache(file.c_str(), AUDIO_NAME_FILE), -1);
    EXPECT_EQ(AudioDeviceStreamOpen(file.c_str(), AUDIO_NAME_FILE), -1);
    EXPECT_FALSE(AudioDeviceFilterRegister("xyz"));
    AudioDeviceStreamClose(-1);
}

// ---- on the mixer's output (Linux) -------------------------------------------------------------

TEST_F(AudioMixerOutputTest, ToneThroughSysPlaySoundKeepsPitchAndLevel) {
    for (const std::string& file : {media().tone16, media().tone8}) {
        const int id = AudioDeviceSoundPrecache(file.c_str(), AUDIO_NAME_FILE);
        ASSERT_EQ(id, crcOf(file.c_str()));
        const int voice = AudioDeviceSysPlaySound(id);
        ASSERT_GE(voice, 0);
        std::vector<int16_t> out = render(40000, 0);
        for (int side = 0; side < 2; ++side) {
            std::vector<double> samples = channel(out, side, 1000, 38000);
            EXPECT_NEAR(SignalAnalysis::frequency(samples, 44100.0), 440.0, 0.5) << file;
            EXPECT_NEAR(rms(samples), TONE_RMS, 0.01 * TONE_RMS) << file;
        }
        EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
        render(8000, 0);  // past the end: the voice stays taken but stops playing
        EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
        AudioDeviceSysStopSound(voice);
    }
}

// Levels 0-1 per channel become a volume of (left + right) x 50 percent and a pan; DirectSound
// turns hundredths of a decibel into amplitude as 10^(value / 2000). Every output sample must be
// the source sample times that amplitude, to within the 16-bit rounding: this tells -602 from
// -601 and -2000 from -1999.
TEST_F(AudioMixerOutputTest, SetParametersLevelsAndPans) {
    auto amplitude = [](double hundredths) {
        return hundredths <= -10000 ? 0.0 : std::pow(10.0, hundredths / 2000.0);
    };
    struct Case {
        float left, right;
        double volume, pan;  // as DirectSound receives them
    } cases[] = {
        {1.0f, 1.0f, 0, 0},                                    // 100 %
        {0.5f, 0.5f, -602, 0},                                 // 50 %
        {0.1f, 0.1f, -2000, 0},                                // 10 %
        {0.01f, 0.01f, -4000, 0},                              // 1 %
        {0.0f, 0.0f, -10000, 0},                               // 0 %: silence
        {1.0f, 0.0f, -602, -5000},                             // left alone
        {0.5f, 0.0f, -1204, -2500}, {0.0f, 1.0f, -602, 5000},  // right alone
    };
    const std::vector<int16_t> source = AudioTest::wavSamples(media().tone16);
    const int id = AudioDeviceSoundPrecache(media().tone16.c_str(), AUDIO_NAME_FILE);
    for (const Case& c : cases) {
        const int voice = AudioDeviceSysPlaySound(id);
        ASSERT_TRUE(AudioDeviceSetParameters(voice, c.left, c.right));
        const double gains[2] = {amplitude(c.volume) * (c.pan > 0 ? amplitude(-c.pan) : 1.0),
                                 amplitude(c.volume) * (c.pan < 0 ? amplitude(c.pan) : 1.0)};
        const std::vector<int16_t> out = render(8820, 0);
        double worst[2] = {0, 0};
        for (size_t i = 0; i < out.size(); ++i)
            worst[i % 2] = std::max(worst[i % 2], std::fabs(out[i] - source[i] * gains[i % 2]));
        EXPECT_LE(worst[0], 1.5) << c.left << "/" << c.right;
        EXPECT_LE(worst[1], 1.5) << c.left << "/" << c.right;
        AudioDeviceSysStopSound(voice);
    }
    EXPECT_FALSE(AudioDeviceSetParameters(5, 1.0f, 1.0f));    // not in use
    EXPECT_FALSE(AudioDeviceSetParameters(200, 1.0f, 1.0f));  // not a voice
}

TEST_F(AudioMixerOutputTest, MasterVolumeScalesEveryVoice) {
    const int voice =
        AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().tone16.c_str(), AUDIO_NAME_FILE));
    AudioDeviceSysSetMasterVolume(0.5f, 1.0f);  // 100 % now gives -602
    std::vector<int16_t> out = render(8820, 0);
    EXPECT_NEAR(rms(channel(out, 0, 4410)) / TONE_RMS, 0.5, 0.01);
    AudioDeviceSysSetMasterVolume(1.0f, 1.0f);
    out = render(4410, 0);
    EXPECT_NEAR(rms(channel(out, 0)) / TONE_RMS, 1.0, 0.01);
    AudioDeviceSysStopSound(voice);
}

// Master volumes set while the device is stopped, before its first start or between a shutdown
// and a new start, hold once it has started: for sounds the sound master, for streams both.
TEST_F(AudioMixerOutputTest, MasterVolumesSetWhileStoppedHoldAfterTheStart) {
    struct Case {
        const char* when;
        bool startedBefore;  // set after a shutdown of a started device, not before any start
        float sound, stream;
    } cases[] = {
        {"before the first start", false, 0.5f, 1.0f},
        {"between a shutdown and a new start", true, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        AudioDeviceShutdown();
        if (c.startedBefore) {
            AudioDeviceParams params{AudioTest::window()};
            ASSERT_TRUE(AudioDeviceInitialize(&params));
            AudioDeviceShutdown();
        }
        AudioDeviceSysSetMasterVolume(c.sound, c.stream);
        AudioDeviceParams params{AudioTest::window()};
        ASSERT_TRUE(AudioDeviceInitialize(&params)) << c.when;
        ASSERT_TRUE(AudioDeviceFilterRegister("wav"));
        const int voice =
            AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().tone16.c_str(), AUDIO_NAME_FILE));
        ASSERT_GE(voice, 0);
        EXPECT_NEAR(rms(channel(render(8820, 0), 0, 4410)) / TONE_RMS, c.sound, 0.01) << "sound, " << c.when;
        AudioDeviceSysStopSound(voice);
        const int stream = AudioDeviceStreamOpen(media().tone16.c_str(), AUDIO_NAME_FILE);
        ASSERT_GE(AudioDeviceSysPlayStream(stream), 0);
        EXPECT_NEAR(rms(channel(render(8820, 0), 0, 4410)) / TONE_RMS, c.sound * c.stream, 0.01)
            << "stream, " << c.when;
        AudioDeviceStreamClose(stream);
    }
}

// The voice goes on from the sample where it was paused.
TEST_F(AudioMixerOutputTest, PauseAndResumeContinueWhereTheyStopped) {
    const std::vector<int16_t> source = AudioTest::wavSamples(media().sweep16);
    const int voice =
        AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().sweep16.c_str(), AUDIO_NAME_FILE));
    ASSERT_GE(voice, 0);
    std::vector<int16_t> before = render(30000, 0);
    AudioDevicePauseSounds();
    std::vector<int16_t> paused = render(5000, 0);
    EXPECT_EQ(SignalAnalysis::peak(channel(paused, 0)), 0.0);
    uint32_t position = 7;
    EXPECT_FALSE(AudioDeviceSysGetPlaybackPosition(voice, &position));
    EXPECT_EQ(position, 7u);
    AudioDeviceUnpauseSounds();
    std::vector<int16_t> after = render(20000, 0);
    ASSERT_TRUE(AudioDeviceSysGetPlaybackPosition(voice, &position));
    EXPECT_EQ(position, 50000u * 4);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), source.begin()));
    EXPECT_TRUE(std::equal(after.begin(), after.end(), source.begin() + before.size()));
}

// Unpausing resumes only the voices the pause stopped: a one-shot sound that had ended keeps its
// voice (with its buffer back at the start) and must not play again. Pausing twice forgets
// nothing.
TEST_F(AudioMixerOutputTest, UnpauseResumesOnlyWhatThePauseStopped) {
    const int ended =
        AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().tone8.c_str(), AUDIO_NAME_FILE));
    ASSERT_GE(ended, 0);
    render(44100 + 1000, 0);
    ASSERT_FALSE(AudioDeviceIsVoicePlaying(ended));
    const std::vector<int16_t> source = AudioTest::wavSamples(media().sweep16);
    const int playing =
        AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(media().sweep16.c_str(), AUDIO_NAME_FILE));
    ASSERT_GE(playing, 0);
    const std::vector<int16_t> before = render(10000, 0);
    AudioDevicePauseSounds();
    AudioDevicePauseSounds();
    EXPECT_EQ(SignalAnalysis::peak(channel(render(5000, 0), 0)), 0.0);
    AudioDeviceUnpauseSounds();
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(ended));
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(playing));
    // Only the sweep is heard, from where it stopped: the ended tone would add to it.
    const std::vector<int16_t> after = render(20000, 0);
    EXPECT_TRUE(std::equal(after.begin(), after.end(), source.begin() + before.size()));
    AudioDeviceStopAllSounds();
}

TEST_F(AudioMixerOutputTest, CueChunkMakesTheSoundLoop) {
    const int looping = AudioDeviceSoundPrecache(media().cue.c_str(), AUDIO_NAME_FILE);
    ASSERT_NE(looping, -1);
    const int voice = AudioDeviceSysPlaySound(looping);
    std::vector<int16_t> out = render(44100 * 3, 0);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    EXPECT_NEAR(rms(channel(out, 0, 44100 * 2, 44100)), TONE_RMS, 0.01 * TONE_RMS);
}

// The truncated file's half plays to its last frame and not one frame further.
TEST_F(AudioMixerOutputTest, TruncatedFilePlaysExactlyWhatItHolds) {
    const int id = AudioDeviceSoundPrecache(media().truncated.c_str(), AUDIO_NAME_FILE);
    ASSERT_NE(id, -1);
    const uint32_t frames = AudioDeviceGetAudioSampleData(id)->size / 4;
    const int voice = AudioDeviceSysPlaySound(id);
    ASSERT_GE(voice, 0);
    render(frames - 100, 0);
    EXPECT_TRUE(AudioDeviceIsVoicePlaying(voice));
    render(200, 0);
    EXPECT_FALSE(AudioDeviceIsVoicePlaying(voice));
}

}  // namespace
