#pragma once
// The audio library started for a test, with the WAV and Ogg plug-ins; the media the tests play;
// what the tests measure with. Two fixtures:
//
// - AudioDeviceTest: the library on the platform's audio device, in real time: the platform's
//   DirectSound on Windows, our mixer on SDL's dummy driver on Linux. Everything the library's
//   own exports and the clock can show runs here, on both platforms; times are checked with
//   onTime, which allows for a real device.
// - AudioMixerOutputTest: the library on our mixer's manual clock, advanced by rendering, whose output
//   the tests read sample by sample. Linux only (see the class).
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Bridges/Audio/AudioDevice.h"
#include "OS/DirectSound/DirectSound.h"
#include "OS/DirectSound/tests/SignalAnalysis.h"
#include "OS/Multimedia/tests/TestMedia.h"
#include "OS/Win32/Threads.h"
#include "Platform/Memory.h"

#if defined(_WIN32)
#include <tlhelp32.h>
#else
#include <dirent.h>

#include "OS/DirectSound/MixerControl.h"
#endif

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

// The build makes what sox and oggenc make (TestMedia.cmake); the rest is derived here.
inline const Media& media() {
    static Media made = [] {
        Media m;
        m.tone16 = TestMedia::built("tone16.wav");
        m.tone8 = TestMedia::built("tone8.wav");
        m.sweep16 = TestMedia::built("sweep16.wav");
        m.cue = TestMedia::withChunk("looping.wav", m.tone16, "cue ", TestMedia::cueChunkBody());
        m.alaw = TestMedia::built("alaw.wav");
        std::vector<uint8_t> cut = TestMedia::readFile(m.tone16);
        cut.resize(cut.size() / 2 + 1);
        m.truncated = TestMedia::writeFile("truncated.wav", cut);
        m.noise = TestMedia::randomBytes("noise.wav", 8192, 1234);
        m.music6 = TestMedia::built("music6.wav");
        m.ogg44 = TestMedia::built("music44.ogg");
        m.ogg22 = TestMedia::built("music22.ogg");
        return m;
    }();
    return made;
}

// The PCM of a WAV file's "data" chunk (files written by sox: the chunk follows the header).
inline std::vector<int16_t> wavSamples(const std::string& file) {
    std::vector<uint8_t> bytes = TestMedia::readFile(file);
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size =
            bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | uint32_t(bytes[at + 7]) << 24;
        if (memcmp(&bytes[at], "data", 4) == 0) {
            std::vector<int16_t> samples(size / 2);
            memcpy(samples.data(), &bytes[at + 8], samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

// The threads of this process.
inline int threadCount() {
    int count = 0;
#if defined(_WIN32)
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    const DWORD self = GetCurrentProcessId();
    THREADENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        // An entry too short to hold its owner is skipped, as the documentation's example does.
        if (entry.dwSize >= offsetof(THREADENTRY32, th32OwnerProcessID) + sizeof(entry.th32OwnerProcessID) &&
            entry.th32OwnerProcessID == self)
            ++count;
        entry.dwSize = sizeof(entry);
    }
    CloseHandle(snapshot);
#else
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        closedir(tasks);
    }
#endif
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

// The window the library is started with, as the engine passes its main window. The platform's
// DirectSound takes its cooperative level for a real top-level window (hidden here); our mixer
// reads none, but the library refuses a null one.
inline HWND window() {
#if defined(_WIN32)
    static const HWND made = CreateWindowExA(0, "STATIC", "Audio tests", WS_OVERLAPPED, 0, 0, 64, 64, nullptr,
                                             nullptr, GetModuleHandleA(nullptr), nullptr);
    return made;
#else
    return reinterpret_cast<HWND>(1);
#endif
}

// The device's static mixing buffers, as its caps report them: the status text's hardware voices.
inline int deviceHardwareVoices() {
    IDirectSound8* directSound = nullptr;
    if (FAILED(DirectSoundCreate8(&DSDEVID_DefaultPlayback, &directSound, nullptr))) return -1;
    DSCAPS caps{};
    caps.dwSize = sizeof(caps);
    const HRESULT result = directSound->GetCaps(&caps);
    directSound->Release();
    return SUCCEEDED(result) ? static_cast<int>(caps.dwMaxHwMixingStaticBuffers) : -1;
}

// The status text the library should give for these voice counts.
inline std::string expectedStatus(int active, int peak) {
    char text[256];
    snprintf(text, sizeof(text),
             "  Hardware Voices: [%d]\n  Number of active voices: [%d]\n  Peek number of voices: [%d]\n"
             "  Maximum number of voices: [128]",
             deviceHardwareVoices(), active, peak);
    return text;
}

// A real-time device is not exact: it mixes in periods and ahead of what is heard (Wine's
// DirectSound ahead of the sound server), by up to TIME_TOLERANCE seconds. On a busy machine it
// also falls behind the wall clock, never catching up (SDL's dummy driver sleeps a period after
// each mix; Wine's mixer thread waits for the processor): up to TIME_LAG of the time more.
constexpr double TIME_TOLERANCE = 0.25;
constexpr double TIME_LAG = 0.4;

// Whether something the device did `seconds` after a start came about when `expected` seconds of
// sound say it should: not early, and late only as a busy device may be.
inline ::testing::AssertionResult onTime(double seconds, double expected) {
    const double earliest = expected - TIME_TOLERANCE;
    const double latest = expected * (1.0 + TIME_LAG) + TIME_TOLERANCE;
    if (seconds >= earliest && seconds <= latest) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "after " << seconds << " s, where " << expected << " s of sound (from " << earliest << " to "
           << latest << " s) was expected";
}

// Seconds since it was made, on a steady clock.
class Stopwatch {
public:
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

inline void waitSeconds(double seconds) {
    if (seconds > 0) Sleep(static_cast<DWORD>(seconds * 1000.0 + 0.5));
}

// Polls every 5 ms until `condition` holds, for at most `limit` seconds; whether it held.
template <typename Condition>
bool waitUntil(Condition condition, double limit) {
    const Stopwatch clock;
    while (!condition()) {
        if (clock.seconds() > limit) return false;
        Sleep(5);
    }
    return true;
}

// Waits (at most two seconds) until the voice's position moves, that is until the device really
// plays it: a device takes a moment to start, longer on a busy machine. The position then, bytes.
inline uint32_t waitForPlayback(int voice) {
    uint32_t position = 0;
    waitUntil([&] { return AudioDeviceSysGetPlaybackPosition(voice, &position) && position > 0; }, 2.0);
    return position;
}

// The library on the platform's audio device in real time, with the WAV and Ogg plug-ins.
// Everything the library and its plug-ins allocated is given back by the end of each test.
class AudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#if !defined(_WIN32)
        // No sound card needed: SDL's dummy driver takes the mixer's output in real time (CTest
        // sets it too; this is for runs by hand).
        setenv("SDL_AUDIODRIVER", "dummy", 0);
#endif
        // A first thread makes sanitizers start their own helper thread now, not during a test
        // that counts the process's threads.
        std::thread([] {}).join();
    }

    void SetUp() override {
        ASSERT_TRUE(TestMedia::exists(media().ogg44)) << "the build makes the test media (TestMedia.cmake)";
        memoryAtStart_ = memoryTotalCounters();
#if !defined(_WIN32)
        ASSERT_TRUE(DirectSoundMixerUseManualClock(manualClock_ ? TRUE : FALSE));
#endif
        // The master volumes outlast a shutdown: each test starts from the full ones.
        AudioDeviceSysSetMasterVolume(1.0f, 1.0f);
        AudioDeviceParams params{window()};
        ASSERT_TRUE(AudioDeviceInitialize(&params));
        ASSERT_TRUE(AudioDeviceFilterRegister("wav"));
        ASSERT_TRUE(AudioDeviceFilterRegister("ogg"));
    }

    void TearDown() override {
        if (IsSkipped()) return;
        AudioDeviceShutdown();
        // Everything the library and its plug-ins allocated is given back.
        EXPECT_EQ(memoryTagCounters("Audio").liveBytes, 0);
        EXPECT_EQ(memoryTagCounters("SoundCodecWav").liveBytes, 0);
        EXPECT_EQ(memoryTotalCounters().liveBytes, memoryAtStart_.liveBytes);
    }

    bool manualClock_ = false;
    MemoryCounters memoryAtStart_;
};

// The library on our mixer's manual clock: the tests advance time by rendering and check the
// output sample by sample, and read the mixer's statistics. These controls (MixerControl.h)
// belong to our DirectSound stand-in; the platform's DirectSound plays to the sound card in real
// time and gives nothing of it back, so on Windows these tests are skipped. What they check of
// the library apart from the output also runs on Windows, in AudioDeviceTest.
class AudioMixerOutputTest : public AudioDeviceTest {
protected:
    void SetUp() override {
#if defined(_WIN32)
        GTEST_SKIP() << "needs our mixer's manual clock and output (Linux only); the platform's DirectSound "
                        "plays to the sound card and gives neither";
#else
        manualClock_ = true;
        AudioDeviceTest::SetUp();
        DirectSoundMixerResetStatistics();
#endif
    }

    // Renders in device-sized chunks, giving the streams' threads time between chunks as the
    // audio device would (each chunk is 23 ms of sound, rendered in about 1 ms).
    static std::vector<int16_t> render(uint32_t frames, DWORD pauseMilliseconds = 1) {
        std::vector<int16_t> out(size_t(frames) * 2);
#if !defined(_WIN32)
        for (uint32_t done = 0; done < frames;) {
            const uint32_t chunk = frames - done < 1024 ? frames - done : 1024;
            DirectSoundMixerRender(out.data() + size_t(done) * 2, chunk);
            done += chunk;
            if (pauseMilliseconds) Sleep(pauseMilliseconds);
        }
#else
        (void)pauseMilliseconds;
#endif
        return out;
    }

    static uint32_t underruns() {
#if defined(_WIN32)
        return 0;
#else
        DirectSoundMixerStatistics statistics{};
        DirectSoundMixerGetStatistics(&statistics);
        return statistics.underruns;
#endif
    }
};

}  // namespace AudioTest
