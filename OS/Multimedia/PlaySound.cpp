// PlaySoundA: one sound at a time on the DirectSound mixer, read whole from a WAV file. With
// SND_ASYNC the call returns at once and a thread of its own reads and plays the file, as the
// platform's call does: the caller (the game's main thread) never waits for a file, however slow
// it is to read. The newest call wins: a sound whose call has been followed by another (a sound
// or a stop) while its file was being read is not played.
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "OS/DirectSound/DirectSound.h"
#include "OS/Multimedia/Multimedia.h"
#include "OS/Multimedia/SoundFile.h"
#include "OS/Win32/Threads.h"

namespace {

// Never destroyed: the reading thread may outlive static destruction.
struct Player {
    std::mutex lock;
    std::condition_variable requested;
    // Guarded by `lock`.
    IDirectSound8* directSound = nullptr;
    IDirectSoundBuffer* current = nullptr;
    uint64_t generation = 0;  // counts the calls that start or stop a sound
    bool readerStarted = false;
    bool pending = false;  // a request the reading thread has not taken yet
    std::string pendingName;
    DWORD pendingFlags = 0;
    uint64_t pendingGeneration = 0;
};

Player& player() {
    static auto* made = new Player;
    return *made;
}

bool isPlaying(IDirectSoundBuffer* buffer) {
    DWORD status = 0;
    // A failed status query counts as not playing, which also ends the synchronous wait.
    return buffer && buffer->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING);
}

// With the lock held.
void stopCurrent(Player& p) {
    if (p.current) {
        p.current->Stop();
        p.current->Release();
        p.current = nullptr;
    }
}

// Reads and plays the file of the call numbered `generation`; false when it cannot be played or
// a newer call came while it was read. Waits for the end unless `flags` say not to.
bool playFile(const char* name, DWORD flags, uint64_t generation) {
    SoundFile sound;
    if (!readSoundFile(name, &sound)) return false;
    Player& p = player();
    std::unique_lock<std::mutex> guard(p.lock);
    if (p.generation != generation) {
        free(sound.data);
        return false;
    }
    if (!p.directSound) {
        if (DirectSoundCreate8(nullptr, &p.directSound, nullptr) != DS_OK) {
            p.directSound = nullptr;
            free(sound.data);
            return false;
        }
        // The mixer does not use the window; any non-null handle will do.
        p.directSound->SetCooperativeLevel(reinterpret_cast<HWND>(1), DSSCL_PRIORITY);
    }
    DSBUFFERDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
    description.dwBufferBytes = sound.bytes;
    description.lpwfxFormat = &sound.format;
    IDirectSoundBuffer* buffer = nullptr;
    bool ok = p.directSound->CreateSoundBuffer(&description, &buffer, nullptr) == DS_OK;
    void* part = nullptr;
    DWORD partBytes = 0;
    if (ok && buffer->Lock(0, sound.bytes, &part, &partBytes, nullptr, nullptr, 0) == DS_OK) {
        memcpy(part, sound.data, partBytes);
        buffer->Unlock(part, partBytes, nullptr, 0);
    } else {
        ok = false;
    }
    free(sound.data);
    if (!ok) {
        if (buffer) buffer->Release();
        return false;
    }
    stopCurrent(p);
    p.current = buffer;
    p.current->Play(0, 0, (flags & SND_LOOP) ? DSBPLAY_LOOPING : 0);
    if (!(flags & SND_ASYNC) && !(flags & SND_LOOP)) {
        // Synchronous: wait for the end without holding the lock, so another call can stop it.
        buffer->AddRef();
        guard.unlock();
        while (isPlaying(buffer)) Sleep(10);
        buffer->Release();
    }
    return true;
}

// The reading thread: takes the newest request and plays it; a request that came while a file
// was read replaces any older one still waiting.
void readRequests() {
    Player& p = player();
    for (;;) {
        std::unique_lock<std::mutex> guard(p.lock);
        p.requested.wait(guard, [&p] { return p.pending; });
        const std::string name = p.pendingName;
        const DWORD flags = p.pendingFlags;
        const uint64_t generation = p.pendingGeneration;
        p.pending = false;
        guard.unlock();
        playFile(name.c_str(), flags, generation);
    }
}

}  // namespace

BOOL WINAPI PlaySoundA(LPCSTR name, HMODULE, DWORD flags) {
    Player& p = player();
    std::unique_lock<std::mutex> guard(p.lock);
    if (!name) {
        ++p.generation;
        p.pending = false;
        stopCurrent(p);
        if (p.directSound) p.directSound->Release();  // lets the mixer close the audio device
        p.directSound = nullptr;
        return TRUE;
    }
    if (flags & (SND_MEMORY | SND_ALIAS)) return FALSE;
    if ((flags & SND_NOSTOP) && isPlaying(p.current)) return FALSE;
    const uint64_t generation = ++p.generation;
    if (!(flags & SND_ASYNC)) {
        guard.unlock();
        return playFile(name, flags, generation) ? TRUE : FALSE;
    }
    if (!p.readerStarted) {
        std::thread(readRequests).detach();
        p.readerStarted = true;
    }
    p.pendingName = name;
    p.pendingFlags = flags;
    p.pendingGeneration = generation;
    p.pending = true;
    p.requested.notify_one();
    return TRUE;
}
