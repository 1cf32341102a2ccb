/*
 * Looks up the functions of Audio.dll by name at run time and passes sound and music requests on
 * to them through a table of function pointers. The table exists only from start to shutdown, so
 * the playing and stopping methods first check mRunning and do nothing without it. Voices started
 * by playSound are remembered until update finds them finished or shutdown stops them; music is a
 * single stream with its path kept for looping. update has to be called regularly for either to
 * happen.
 */
#include "Engine/AudioSystem.h"

#include <cstdint>
#include <cstring>

#include "Engine/Console.h"

// The record AudioDeviceInitialize reads: its first field is the window it cooperates with.
struct AudioDeviceParams {
    HWND window;
    void* reserved[3];
};

// bind fills these through void** casts, so the compiler cannot check the signatures against the
// library; a mismatch would show only when the function is called.
struct AudioSystem::Exports {
    bool (*initialize)(const AudioDeviceParams* params);
    void (*shutdown)();
    bool (*filterRegister)(const char* extension);
    const char* (*getStatus)();
    void (*setMasterVolume)(float soundVolume, float streamVolume);
    int (*soundPrecache)(const char* name, int flags);
    void (*soundRelease)(int id);
    int (*playSound)(int id);
    void (*stopSound)(int voice);
    void (*stopAllSounds)();
    bool (*isVoicePlaying)(int voice);
    bool (*setParameters)(int voice, float left, float right);
    int (*streamOpen)(const char* name, int flags);
    void (*streamClose)(int id);
    int (*playStream)(int id);
};

namespace {
const int FLAG_FILE_NAME = 1;
}

// Needs mLibrary and mExports to exist. It stops at the first function that cannot be found and
// leaves the cleaning up to start, which calls unload.
bool AudioSystem::bind() {
    struct Binding {
        void** slot;
        const char* name;
    } bindings[] = {
        {(void**)&mExports->initialize, "AudioDeviceInitialize"},
        {(void**)&mExports->shutdown, "AudioDeviceShutdown"},
        {(void**)&mExports->filterRegister, "AudioDeviceFilterRegister"},
        {(void**)&mExports->getStatus, "AudioDeviceGetStatus"},
        {(void**)&mExports->setMasterVolume, "AudioDeviceSysSetMasterVolume"},
        {(void**)&mExports->soundPrecache, "AudioDeviceSoundPrecache"},
        {(void**)&mExports->soundRelease, "AudioDeviceSoundRelease"},
        {(void**)&mExports->playSound, "AudioDeviceSysPlaySound"},
        {(void**)&mExports->stopSound, "AudioDeviceSysStopSound"},
        {(void**)&mExports->stopAllSounds, "AudioDeviceStopAllSounds"},
        {(void**)&mExports->isVoicePlaying, "AudioDeviceIsVoicePlaying"},
        {(void**)&mExports->setParameters, "AudioDeviceSetParameters"},
        {(void**)&mExports->streamOpen, "AudioDeviceStreamOpen"},
        {(void**)&mExports->streamClose, "AudioDeviceStreamClose"},
        {(void**)&mExports->playStream, "AudioDeviceSysPlayStream"},
    };
    for (const Binding& binding : bindings)
        if (!mLibrary->getFunctionAddress(binding.slot, binding.name).success(1) || *binding.slot == nullptr) {
            mConsole->print("Audio: \"Audio.dll\" has no %s\n", binding.name);
            return false;
        }
    return true;
}

bool AudioSystem::start(HWND window, Console* console) {
    // Stored before anything else because bind and the failure paths below print through it.
    mConsole = console;
    if (mRunning)
        return true;
    mLibrary = new DynamicLinkLibrary();
    // Each failure from here on goes through unload, so a later start begins again with null
    // pointers.
    if (!mLibrary->initialize("Audio.dll").success(1)) {
        mConsole->print("Audio: could not load \"Audio.dll\"; running without sound\n");
        unload();
        return false;
    }
    mExports = new Exports();
    if (!bind()) {
        unload();
        return false;
    }
    // The empty braces set the reserved pointers to null.
    AudioDeviceParams params = {window, {}};
    if (!mExports->initialize(&params)) {
        mConsole->print("Audio: the sound device did not start; running without sound\n");
        unload();
        return false;
    }
    // A missing decoder is only reported; the device still starts and can play the other format.
    for (const char* extension : {"wav", "ogg"})
        if (!mExports->filterRegister(extension))
            mConsole->print("Audio: no decoder for \"%s\"\n", extension);
    mRunning = true;
    mConsole->print("Audio: started\n%s\n", mExports->getStatus());
    return true;
}

// The order matters: stopMusic does nothing once mRunning is false, and the voices and the device
// must be stopped while the function pointers still lead into a loaded library.
void AudioSystem::shutdown() {
    if (!mRunning)
        return;
    stopMusic();
    for (int voice : mSoundVoices)
        mExports->stopSound(voice);
    mSoundVoices.clear();
    mExports->shutdown();
    unload();
    mRunning = false;
    mConsole->print("Audio: shut down\n");
}

// Also called by start when mExports has not been created yet; deleting null does nothing, and
// resetting both pointers makes a repeated call harmless.
void AudioSystem::unload() {
    delete mExports;
    mExports = nullptr;
    delete mLibrary;  // unloads Audio.dll
    mLibrary = nullptr;
}

void AudioSystem::playSound(const char* path) {
    if (!mRunning || path == nullptr)
        return;
    int id = mExports->soundPrecache(path, FLAG_FILE_NAME);  // loads once, then finds it
    if (id == -1) {
        // A failed load leaves its record in the library's list, and every later load would walk
        // it: the next play of the same sound tries afresh anyway.
        mExports->soundRelease(-1);
        return;
    }
    int voice = mExports->playSound(id);
    if (voice < 0)
        return;
    // The same volume goes to left and right, so the sound plays centred.
    mExports->setParameters(voice, mSoundVolume, mSoundVolume);
    mSoundVoices.push_back(voice);
}

// Whatever was playing stops first, even if the new path is then refused. A path may have at most
// 1023 characters, as mMusicPath also holds the terminator.
bool AudioSystem::playMusic(const char* path) {
    stopMusic();
    if (!mRunning || path == nullptr || std::strlen(path) >= sizeof(mMusicPath))
        return false;
    std::strcpy(mMusicPath, path);
    mMusicStream = mExports->streamOpen(mMusicPath, FLAG_FILE_NAME);
    if (mMusicStream == -1) {
        mExports->streamClose(-1);  // a failed open leaves its record behind
        mMusicPath[0] = 0;
        return false;
    }
    mMusicVoice = mExports->playStream(mMusicStream);
    return mMusicVoice >= 0;
}

void AudioSystem::stopMusic() {
    if (!mRunning)
        return;
    if (mMusicStream != -1)
        mExports->streamClose(mMusicStream);
    mMusicStream = -1;
    mMusicVoice = -1;
    mMusicPath[0] = 0;
}

void AudioSystem::setVolumes(float sound, float music) {
    // Kept even while stopped, because playSound applies it to each new voice.
    mSoundVolume = sound;
    if (mRunning)
        mExports->setMasterVolume(sound, music);
}

void AudioSystem::update() {
    if (!mRunning)
        return;
    // A voice stays taken after its sound ended until it is stopped.
    for (size_t i = 0; i < mSoundVoices.size();) {
        if (!mExports->isVoicePlaying(mSoundVoices[i])) {
            mExports->stopSound(mSoundVoices[i]);
            // The last voice fills the gap and `i` stays put so that it is checked too: with {4,
            // 7, 9} and 4 ended, the list becomes {9, 7} and index 0 is looked at again.
            mSoundVoices[i] = mSoundVoices.back();
            mSoundVoices.pop_back();
        } else {
            ++i;
        }
    }
    if (mMusicStream != -1 && mMusicVoice >= 0 && !mExports->isVoicePlaying(mMusicVoice)) {
        // A copy is needed because playMusic calls stopMusic, which empties mMusicPath before the
        // argument is read.
        char path[sizeof(mMusicPath)];
        std::strcpy(path, mMusicPath);
        playMusic(path);  // the stream ran out: the music loops
    }
}

const char* AudioSystem::status() { return mRunning ? mExports->getStatus() : "  not running"; }
