// Soak run of the audio library on the real audio device (SDL's dummy or disk driver): 1 000
// cycles of opening, playing and closing streams while two long streams and short sounds play.
// Reports the cycles, the time, the mixer's underruns, and checks that every thread ended and the
// base library's counters came back to where they started.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "Bridges/Audio/AudioDevice.h"
#include "OS/DirectSound/MixerControl.h"
#include "OS/Win32/Threads.h"
#include "Platform/Memory.h"
#include "Platform/Time.h"

namespace {

// Counts the threads of this process from the kernel's task folder, which has one entry per
// thread; the names that start with a dot are the folder's own links. Gives 0 if the folder can't
// be opened.
int threadCount() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        closedir(tasks);
    }
    return count;
}

// Runs a shell command with its output discarded and reports whether it exited with 0.
bool make(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? atoi(argv[1]) : 1000;
    const std::string folder = "/tmp/marlin-audio-soak";
    // The order matters: the ogg files are encoded from wav files made earlier in the chain, and
    // the chain stops at the first command that fails.
    if (!make("mkdir -p " + folder) ||
        !make("sox -n -r 44100 -c 2 -b 16 " + folder + "/music.wav synth 10 sine 300-1200 sine 500 vol 0.3") ||
        !make("oggenc -Q -q 3 -o " + folder + "/music.ogg " + folder + "/music.wav") ||
        !make("sox -n -r 22050 -c 1 -b 16 " + folder + "/short.wav synth 3 sine 200-800 vol 0.3") ||
        !make("sox -n -r 44100 -c 2 -b 16 " + folder + "/cycle.wav synth 3 sine 400 vol 0.2") ||
        !make("oggenc -Q -q 1 -o " + folder + "/short.ogg " + folder + "/short.wav") ||
        !make("sox -n -r 22050 -c 1 -b 8 -e unsigned-integer " + folder + "/click.wav synth 0.05 sine 1000")) {
        fprintf(stderr, "soak: sox and oggenc are needed to make the media\n");
        return 2;
    }
    const std::string music = folder + "/music.ogg", musicWav = folder + "/music.wav",
                      shortOgg = folder + "/short.ogg", cycleWav = folder + "/cycle.wav",
                      click = folder + "/click.wav";

    // A first thread makes sanitizers start their helper thread before the count is taken.
    std::thread([] {}).join();
    // Both baselines come before the device starts, so whatever it allocates or launches must be
    // gone again after its shutdown.
    const MemoryCounters memoryBefore = memoryTotalCounters();
    const int threadsBefore = threadCount();
    const uint32_t started = getTime();

    // The window handle is just a nonzero value; no window is created here.
    AudioDeviceParams params{reinterpret_cast<HWND>(1)};
    if (!AudioDeviceInitialize(&params) || !AudioDeviceFilterRegister("wav") || !AudioDeviceFilterRegister("ogg")) {
        fprintf(stderr, "soak: the audio device did not start\n");
        return 2;
    }
    DirectSoundMixerResetStatistics();
    // Two long streams play through the whole run and refill about once a second.
    const int longOgg = AudioDeviceStreamOpen(music.c_str(), AUDIO_NAME_FILE);
    const int longWav = AudioDeviceStreamOpen(musicWav.c_str(), AUDIO_NAME_FILE);
    AudioDeviceSysPlayStream(longOgg);
    AudioDeviceSysPlayStream(longWav);
    // The click is loaded once and then played by its id in each cycle.
    const int clickId = AudioDeviceSoundPrecache(click.c_str(), AUDIO_NAME_FILE);

    // The fixed seed repeats the same sequence of waits in every run.
    std::mt19937 random(42);
    int failures = 0, lastClick = -1;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // Names other than the long streams': streams of one name share an id.
        const std::string& file = cycle % 3 == 0 ? cycleWav : shortOgg;
        const int id = AudioDeviceStreamOpen(file.c_str(), AUDIO_NAME_FILE);
        if (id == -1) ++failures;
        // Cycles 3, 7, 11 and so on skip the play call, so closing a stream that was never started
        // is exercised too.
        if (cycle % 4 != 3 && AudioDeviceSysPlayStream(id) < 0) ++failures;
        // Stops the previous click first, so clicks started here don't pile up.
        if (lastClick >= 0) AudioDeviceSysStopSound(lastClick);
        lastClick = AudioDeviceSysPlaySound(clickId);
        // Waits 0 to 24 ms, which varies the moment at which the close arrives.
        const DWORD wait = random() % 25;
        if (wait) Sleep(wait);
        // Every fifth cycle pauses and resumes with nothing in between, so the two requests follow
        // each other closely.
        if (cycle % 5 == 0) {
            AudioDeviceSysPauseStream(id);
            AudioDeviceSysResumeStream(id);
        }
        // The files last three seconds and the wait is at most 24 ms, so a playing stream is
        // closed long before its end.
        AudioDeviceStreamClose(id);
        if ((cycle + 1) % 100 == 0) {
            DirectSoundMixerStatistics statistics{};
            DirectSoundMixerGetStatistics(&statistics);
            // Frames divided by the rate give seconds: 441 000 frames are 10.0 s.
            printf("cycle %4d: %.1f s of sound mixed, %u underruns\n", cycle + 1, statistics.framesMixed / 44100.0,
                   statistics.underruns);
            fflush(stdout);
        }
    }
    // The final figures are taken while the device is still running; the closes and the shutdown
    // below don't count towards them.
    DirectSoundMixerStatistics statistics{};
    DirectSoundMixerGetStatistics(&statistics);
    AudioDeviceStreamClose(longOgg);
    AudioDeviceStreamClose(longWav);
    AudioDeviceShutdown();
    const double seconds = diffTime(started, getTime()) / 1000.0;

    int threadsAfter = threadCount();
    // An ended thread can stay listed for a moment, so the count is polled for up to 200 x 10 ms,
    // about two seconds, before a difference counts as a leak.
    for (int i = 0; i < 200 && threadsAfter != threadsBefore; ++i) {
        Sleep(10);
        threadsAfter = threadCount();
    }
    const MemoryCounters memoryAfter = memoryTotalCounters();
    printf("%d cycles in %.1f s; %.1f s of sound mixed; open/play failures %d; underruns %u; "
           "threads %d -> %d; live bytes %lld -> %lld (allocations %llu, frees %llu during the run)\n",
           cycles, seconds, statistics.framesMixed / 44100.0, failures, statistics.underruns, threadsBefore,
           threadsAfter, static_cast<long long>(memoryBefore.liveBytes), static_cast<long long>(memoryAfter.liveBytes),
           static_cast<unsigned long long>(memoryAfter.allocations - memoryBefore.allocations),
           static_cast<unsigned long long>(memoryAfter.frees - memoryBefore.frees));
    // The check for mixed frames keeps a silent run from passing, since a mixer that never ran
    // would have no underruns either.
    const bool ok = failures == 0 && statistics.underruns == 0 && threadsAfter == threadsBefore &&
                    memoryAfter.liveBytes == memoryBefore.liveBytes && statistics.framesMixed > 0;
    printf(ok ? "soak: passed\n" : "soak: FAILED\n");
    // The exit code is 0 for a pass and 1 for a failed check; 2 is used above when the run could
    // not be set up.
    return ok ? 0 : 1;
}
