// The engine's use of the audio library, on the real library and its WAV plug-in (SDL's dummy
// driver on Linux).
#include <gtest/gtest.h>

#include <string>

#include "Engine/AudioSystem.h"
#include "Engine/Console.h"
#include "Engine/tests/TestFolder.h"
#include "OS/Win32/Window.h"
#include "Platform/Memory.h"

namespace {

// The window the sound device cooperates with: any one will do on Windows; our own layer only
// asks for a handle.
HWND testWindow() {
#if defined(_WIN32)
    static const HWND made = CreateWindowExA(0, "STATIC", "Engine audio tests", WS_OVERLAPPED, 0, 0, 64, 64,
                                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    return made;
#else
    return reinterpret_cast<HWND>(1);
#endif
}

class EngineAudio : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::internal::CaptureStdout();
        const bool started = audio.start(testWindow(), &console);
        startLog = ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << startLog;
    }
    void TearDown() override {
        ::testing::internal::CaptureStdout();
        audio.shutdown();
        ::testing::internal::GetCapturedStdout();
    }

    TestFolder folder{"marlin_engine_audio"};
    Console console;
    AudioSystem audio;
    std::string startLog;
};

// A menu that plays a sound the WAV plug-in refuses, frame after frame, must not leave a failed
// record behind each time: past the library's ready-made records every one would be new memory,
// and every later load would walk them all.
TEST_F(EngineAudio, ARefusedSoundLeavesNothingBehind) {
    folder.write("refused.wav", "RIFF junk, not a WAVE file");
    const std::string refused = folder("refused.wav");
    audio.playSound(refused.c_str());
    audio.update();
    const MemoryCounters first = memoryTotalCounters();
    for (int i = 0; i < 1000; ++i) {
        audio.playSound(refused.c_str());
        audio.update();
    }
    EXPECT_EQ(first.liveBytes, memoryTotalCounters().liveBytes);
}

}  // namespace
