#pragma once
// The audio library started on the mixer's manual clock, with the WAV and Ogg plug-ins, and the
// media the tests play.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <thread>
#include <vector>

#include "Bridges/Audio/AudioDevice.h"
#include "OS/DirectSound/MixerControl.h"
#include "OS/DirectSound/tests/SignalAnalysis.h"
#include "OS/Multimedia/tests/TestMedia.h"
#include "OS/Win32/Threads.h"
#include "Platform/Memory.h"

namespace AudioTest {

struct Media {
    std::string tone16;     // 440 Hz, 16-bit stereo 44.1 kHz, 1 s, amplitude 0.5
    std::string tone8;      // 440 Hz, 8-bit mono 22.05 kHz, 1 s, amplitude 0.5
    std::string sweep16;    // rising sweep, 16-bit stereo 44.1 kHz, 3 s
    std::string cue;        // tone16 with a "cue " chunk: loops
    std::string alaw;       // not PCM
    std::string truncated;  // tone16 cut in the middle of its data
    std::string noise;      // random bytes named .wav
    std::string music6;     // 6 s sweep, 16-bit stereo 44.1 kHz (a WAV stream)
    std::string ogg44;      // 10 s, 44.1 kHz stereo Ogg Vorbis
    std::string ogg22;      // 3 s 440 Hz, 22.05 kHz mono Ogg Vorbis
};

inline const Media& media() {
    static Media made = [] {
        Media m;
        m.tone16 = TestMedia::synth("tone16.wav", "-r 44100 -c 2 -b 16", "1 sine 440 vol 0.5");
        m.tone8 = TestMedia::synth("tone8.wav", "-r 22050 -c 1 -b 8 -e unsigned-integer", "1 sine 440 vol 0.5");
        m.sweep16 = TestMedia::synth("sweep16.wav", "-r 44100 -c 2 -b 16", "3 sine 100-3000 vol 0.5");
        m.cue = TestMedia::withChunk("looping.wav", m.tone16, "cue ", TestMedia::cueChunkBody());
        m.alaw = TestMedia::synth("alaw.wav", "-r 8000 -c 1 -e a-law", "0.5 sine 440");
        std::vector<uint8_t> cut = TestMedia::readFile(m.tone16);
        cut.resize(cut.size() / 2 + 1);
        m.truncated = TestMedia::writeFile("truncated.wav", cut);
        m.noise = TestMedia::randomBytes("noise.wav", 8192, 1234);
        m.music6 = TestMedia::synth("music6.wav", "-r 44100 -c 2 -b 16", "6 sine 200-2000 vol 0.4");
        const std::string long44 =
            TestMedia::synth("long44.wav", "-r 44100 -c 2 -b 16", "10 sine 300-1200 sine 500 vol 0.4");
        m.ogg44 = TestMedia::oggenc("music44.ogg", long44, "-q 4");
        const std::string short22 = TestMedia::synth("short22.wav", "-r 22050 -c 1 -b 16", "3 sine 440 vol 0.5");
        m.ogg22 = TestMedia::oggenc("music22.ogg", short22, "-q 2");
        return m;
    }();
    return made;
}

// The PCM of a WAV file's "data" chunk (files written by sox: the chunk follows the header).
inline std::vector<int16_t> wavSamples(const std::string& file) {
    std::vector<uint8_t> bytes = TestMedia::readFile(file);
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | uint32_t(bytes[at + 7]) << 24;
        if (memcmp(&bytes[at], "data", 4) == 0) {
            std::vector<int16_t> samples(size / 2);
            memcpy(samples.data(), &bytes[at + 8], samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

inline int threadCount() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        closedir(tasks);
    }
    return count;
}

// Polls (never longer than about two seconds) until the process has `expected` threads.
inline int waitForThreadCount(int expected) {
    int count = threadCount();
    for (int i = 0; i < 200 && count != expected; ++i) {
        Sleep(10);
        count = threadCount();
    }
    return count;
}

class AudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(media().ogg44.empty()) << "sox and oggenc make the test media";
        ASSERT_TRUE(DirectSoundMixerUseManualClock(TRUE));
        // A first thread makes sanitizers start their own helper thread now, not during a test
        // that counts the process's threads.
        std::thread([] {}).join();
    }

    void SetUp() override {
        memoryAtStart_ = memoryTotalCounters();
        AudioDeviceParams params{reinterpret_cast<HWND>(1)};
        ASSERT_TRUE(AudioDeviceInitialize(&params));
        ASSERT_TRUE(AudioDeviceFilterRegister("wav"));
        ASSERT_TRUE(AudioDeviceFilterRegister("ogg"));
        DirectSoundMixerResetStatistics();
    }

    void TearDown() override {
        AudioDeviceShutdown();
        // Everything the library and its plug-ins allocated is given back.
        EXPECT_EQ(memoryTagCounters("Audio").liveBytes, 0);
        EXPECT_EQ(memoryTagCounters("SoundCodecWav").liveBytes, 0);
        EXPECT_EQ(memoryTotalCounters().liveBytes, memoryAtStart_.liveBytes);
    }

    // Renders in device-sized chunks, giving the streams' threads time between chunks as the
    // audio device would (each chunk is 23 ms of sound, rendered in about 1 ms).
    static std::vector<int16_t> render(uint32_t frames, DWORD pauseMilliseconds = 1) {
        std::vector<int16_t> out(size_t(frames) * 2);
        for (uint32_t done = 0; done < frames;) {
            const uint32_t chunk = frames - done < 1024 ? frames - done : 1024;
            DirectSoundMixerRender(out.data() + size_t(done) * 2, chunk);
            done += chunk;
            if (pauseMilliseconds) Sleep(pauseMilliseconds);
        }
        return out;
    }

    static uint32_t underruns() {
        DirectSoundMixerStatistics statistics{};
        DirectSoundMixerGetStatistics(&statistics);
        return statistics.underruns;
    }

    MemoryCounters memoryAtStart_;
};

}  // namespace AudioTest
