// The whole path through the real SDL audio device: SDL's disk driver writes the mixer's output
// to a file in real time, which is then checked for the tone that was played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Bridges/Audio/AudioDevice.h"
#include "OS/DirectSound/tests/SignalAnalysis.h"
#include "OS/Multimedia/tests/TestMedia.h"
#include "OS/Win32/Threads.h"

TEST(AudioDiskDriver, ToneReachesTheAudioDevice) {
    const std::string output = TestMedia::path("device-output.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    const std::string tone = TestMedia::built("devicetone.wav");
    ASSERT_TRUE(TestMedia::exists(tone));
    AudioDeviceParams params{reinterpret_cast<HWND>(1)};
    ASSERT_TRUE(AudioDeviceInitialize(&params));
    ASSERT_TRUE(AudioDeviceFilterRegister("wav"));
    const int voice = AudioDeviceSysPlaySound(AudioDeviceSoundPrecache(tone.c_str(), AUDIO_NAME_FILE));
    ASSERT_GE(voice, 0);
    Sleep(2500);
    AudioDeviceShutdown();

    const std::vector<uint8_t> bytes = TestMedia::readFile(output);
    ASSERT_GT(bytes.size(), 44100u * 4 / 2);
    std::vector<int16_t> frames(bytes.size() / 2);
    memcpy(frames.data(), bytes.data(), frames.size() * 2);
    // The device wrote silence until the sound started; look at half a second from there.
    const long start = SignalAnalysis::firstAbove(SignalAnalysis::channel(frames, 0), 1000.0);
    ASSERT_GE(start, 0) << "the tone never reached the device";
    std::vector<double> left = SignalAnalysis::channel(frames, 0, static_cast<size_t>(start) + 1024, 22050);
    ASSERT_EQ(left.size(), 22050u);
    EXPECT_NEAR(SignalAnalysis::frequency(left, 44100.0), 440.0, 0.5);
    EXPECT_NEAR(SignalAnalysis::rms(left), 0.5 * 32767 / std::sqrt(2.0), 0.01 * 32767);
}
