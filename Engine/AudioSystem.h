#pragma once
// The engine's use of the audio library: loads "Audio.dll" and binds its AudioDevice* exports,
// starts the device with the game window, registers the "wav" and "ogg" decoders, plays menu
// sounds and one music stream (started again when it ends, so it loops), and applies the
// volume settings. Main thread only; the library runs its stream threads itself.
#include <vector>

#include "OS/Win32/WinTypes.h"
#include "Platform/DynamicLinkLibrary.h"

class Console;

class AudioSystem {
public:
    bool start(HWND window, Console* console);
    void shutdown();
    bool isRunning() const { return mRunning; }

    // Paths are files on disk (the engine resolves them in its data folder first).
    void playSound(const char* path);
    bool playMusic(const char* path);
    void stopMusic();
    // Volumes from 0 to 1 for sound effects and for the music stream.
    void setVolumes(float sound, float music);
    // Gives back the voices of sounds that ended and restarts the music when it ran out.
    void update();
    const char* status();
    int musicVoice() const { return mMusicVoice; }

private:
    struct Exports;
    bool bind();
    void unload();

    // Loaded by start and unloaded by shutdown, never by a destructor: the engine's own
    // objects are destroyed while engine.so is being unloaded, and unloading another library
    // from inside that is not safe.
    DynamicLinkLibrary* mLibrary = nullptr;
    Exports* mExports = nullptr;
    Console* mConsole = nullptr;
    bool mRunning = false;
    float mSoundVolume = 1.0f;
    std::vector<int> mSoundVoices;
    char mMusicPath[1024] = {};  // longer paths are refused by playMusic
    int mMusicStream = -1;
    int mMusicVoice = -1;
};
