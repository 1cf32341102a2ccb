#include "Bridges/Audio/AudioStream.h"

#include <atomic>
#include <cstring>
#include <initializer_list>

#include "Bridges/Audio/AudioDeviceState.h"
#include "Bridges/Audio/StreamRefillSeam.h"
#include "OS/Win32/Synchronization.h"
#include "OS/Win32/ThreadMessages.h"
#include "OS/Win32/Threads.h"

namespace {

// On the platform a thread has no message queue until it first calls a message function, and a
// message posted to it before then is refused: each stream thread makes its queue first thing
// and says so, and the stream's load waits for both, so the WM_QUIT of stopStream always arrives.
void makeMessageQueue(HANDLE ready) {
    MSG message;
    Win32PeekThreadMessage(&message, WM_USER, WM_USER, PM_NOREMOVE);
    ReleaseSemaphore(ready, 1, nullptr);
}

std::atomic<AudioStreamRefillHook> refillHook{nullptr};
std::atomic<void*> refillHookUser{nullptr};

void callRefillHook(int stage) {
    if (AudioStreamRefillHook hook = refillHook.load()) hook(stage, refillHookUser.load());
}

// Removes every waiting message; true when one of them was WM_QUIT.
bool drainMessagesForQuit() {
    bool quit = false;
    MSG message;
    while (Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE))
        if (message.message == WM_QUIT) quit = true;
    return quit;
}

}  // namespace

void AudioStreamSetRefillHook(AudioStreamRefillHook hook, void* user) {
    refillHookUser.store(user);
    refillHook.store(hook);
}

AudioStream::AudioStream()
    : notifyEvent(nullptr),
      notifyThread(nullptr),
      notifyThreadId(0),
      refillSemaphore(nullptr),
      refillThread(nullptr),
      refillThreadId(0),
      voice(-1),
      writeOffset(0),
      bufferSize(0),
      segmentCount(mSEGMENT_COUNT),
      pendingOffset(0),
      pendingBytes(0),
      threadsReady(nullptr) {}

AudioStream::~AudioStream() { stopStream(); }

int AudioStream::load(const char* name, float seconds, int flags) {
    // A decoder without input (neither name flag) has no segment to give: nothing to stream.
    if (!loadDecoder(name, seconds / static_cast<float>(segmentCount), flags) || sampleData->size == 0 ||
        !sampleData->data) {
        stopStream();
        return -1;
    }
    volume = 100.0f;
    bufferSize = sampleData->size * segmentCount;
    // The objects exist before either thread starts, so neither thread ever sees a null handle.
    notifyEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    refillSemaphore = CreateSemaphoreA(nullptr, 0, mMAX_REFILL_REQUESTS, nullptr);
    threadsReady = CreateSemaphoreA(nullptr, 0, 2, nullptr);
    if (!notifyEvent || !refillSemaphore || !threadsReady) {
        stopStream();
        return -1;
    }
    DWORD id = 0;
    notifyThread = CreateThread(nullptr, 0, notifyThreadMain, this, 0, &id);
    notifyThreadId = id;
    if (notifyThread) SetThreadPriority(notifyThread, THREAD_PRIORITY_ABOVE_NORMAL);
    refillThread = CreateThread(nullptr, 0, refillThreadMain, this, 0, &id);
    refillThreadId = id;
    if (refillThread) SetThreadPriority(refillThread, THREAD_PRIORITY_ABOVE_NORMAL);
    // Each thread that started has its message queue once it has said so.
    for (HANDLE thread : {notifyThread, refillThread})
        if (thread) WaitForSingleObject(threadsReady, INFINITE);
    CloseHandle(threadsReady);
    threadsReady = nullptr;
    if (!notifyThread || !refillThread) {
        stopStream();
        return -1;
    }
    return this->id;
}

DWORD WINAPI AudioStream::notifyThreadMain(LPVOID parameter) {
    auto* stream = static_cast<AudioStream*>(parameter);
    makeMessageQueue(stream->threadsReady);
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjects(1, &stream->notifyEvent, FALSE, INFINITE, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) {
            // Beyond the maximum the request is dropped: the refills are behind anyway.
            ReleaseSemaphore(stream->refillSemaphore, 1, nullptr);
        } else if (result == WAIT_OBJECT_0 + 1) {
            if (drainMessagesForQuit()) return 0;
        }
    }
}

DWORD WINAPI AudioStream::refillThreadMain(LPVOID parameter) {
    auto* stream = static_cast<AudioStream*>(parameter);
    makeMessageQueue(stream->threadsReady);
    for (;;) {
        // Messages end the wait too, so a close never waits out the 100 ms.
        const DWORD result = MsgWaitForMultipleObjects(1, &stream->refillSemaphore, FALSE, 100, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) {
            callRefillHook(AUDIO_REFILL_TAKEN);
            stream->refillSegment();
            callRefillHook(AUDIO_REFILL_DONE);
        } else if (drainMessagesForQuit()) {
            return 0;
        }
    }
}

void AudioStream::fillFromDecoder(uint8_t* destination, uint32_t bytes) {
    uint32_t filled = 0;
    bool restarted = false;
    while (filled < bytes) {
        if (pendingBytes == 0) {
            const int read = decoder->read(sampleData);
            if (read > 0) {
                pendingOffset = 0;
                pendingBytes = static_cast<uint32_t>(read) < sampleData->size ? static_cast<uint32_t>(read)
                                                                                : sampleData->size;
                restarted = false;
                continue;
            }
            // A file that gives nothing even right after starting over ends here.
            if (!looping || restarted || !decoder->rewind()) break;
            restarted = true;
            continue;
        }
        const uint32_t take = pendingBytes < bytes - filled ? pendingBytes : bytes - filled;
        memcpy(destination + filled, sampleData->data + pendingOffset, take);
        pendingOffset += take;
        pendingBytes -= take;
        filled += take;
    }
    // Silence, never what the buffer held before.
    if (filled < bytes) memset(destination + filled, sampleData->format.wBitsPerSample == 8 ? 0x80 : 0, bytes - filled);
}

void AudioStream::refillSegment() {
    AudioDeviceState& device = audioDevice();
    VoiceLock lock;
    if (!isVoiceIndex(voice) || !loaded || !sampleData || !decoder || !sampleData->data) return;
    Voice& entry = device.voices[voice];
    if (!entry.inUse || !entry.buffer || entry.owner != this) return;
    DWORD status = 0;
    if (SUCCEEDED(entry.buffer->GetStatus(&status)) && (status & DSBSTATUS_BUFFERLOST)) {
        for (;;) {
            const HRESULT restored = entry.buffer->Restore();
            if (restored != DSERR_BUFFERLOST) break;
            Sleep(10);
        }
    }
    // A request may be older than the current play of the stream: taken before a stop and carried
    // out after the stream was played again, or signalled by the buffer of the play before. Only
    // a segment that has played for this play is refilled: once the write cursor (the end of what
    // the device has committed to play) has left it. After a play every segment holds sound not
    // yet heard and the cursor is in the first, so such a request does nothing; the request of
    // that segment's own end comes later.
    DWORD playCursor = 0, writeCursor = 0;
    if (FAILED(entry.buffer->GetCurrentPosition(&playCursor, &writeCursor))) return;
    if (writeCursor >= writeOffset && writeCursor - writeOffset < sampleData->size) return;
    void* part = nullptr;
    DWORD partBytes = 0;
    if (FAILED(entry.buffer->Lock(writeOffset, sampleData->size, &part, &partBytes, nullptr, nullptr, 0))) return;
    fillFromDecoder(static_cast<uint8_t*>(part), partBytes);
    entry.buffer->Unlock(part, partBytes, nullptr, 0);
    writeOffset = (writeOffset + partBytes) % bufferSize;
}

int AudioStream::play() {
    AudioDeviceState& device = audioDevice();
    if (!loaded || !decoder || !sampleData || sampleData->size == 0 || !refillThread) return -1;
    {
        // A stream plays on one voice at a time: while its voice is taken, pause and resume it.
        VoiceLock lock;
        if (isVoiceIndex(voice) && device.voices[voice].inUse && device.voices[voice].owner == this) return -1;
    }
    const int taken = allocateVoice();
    if (taken == -1) return -1;
    VoiceLock lock;
    Voice& entry = device.voices[taken];
    entry.buffer = createVoiceBuffer(&sampleData->format, bufferSize,
                                     DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN |
                                         DSBCAPS_LOCSOFTWARE);
    bool ok = entry.buffer != nullptr;
    if (ok) {
        entry.looping = 1;
        entry.isStream = 1;
        entry.owner = this;
        entry.volume = volume;
        entry.pan = pan;
        IDirectSoundNotify* notify = nullptr;
        ok = SUCCEEDED(entry.buffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)));
        if (ok) {
            DSBPOSITIONNOTIFY positions[mSEGMENT_COUNT];
            for (uint32_t i = 0; i < segmentCount; ++i) {
                positions[i].dwOffset = sampleData->size * (i + 1) - 1;
                positions[i].hEventNotify = notifyEvent;
            }
            ok = SUCCEEDED(notify->SetNotificationPositions(segmentCount, positions));
            notify->Release();
        }
    }
    if (ok) {
        entry.buffer->SetFormat(&sampleData->format);
        entry.buffer->SetVolume(toDirectSoundVolume(device.streamMasterVolume * volume));
        entry.buffer->SetPan(pan);
        // Requests left from an earlier play refer to a buffer that is gone.
        while (WaitForSingleObject(refillSemaphore, 0) == WAIT_OBJECT_0) {
        }
        void* whole = nullptr;
        DWORD wholeBytes = 0;
        ok = SUCCEEDED(entry.buffer->Lock(0, bufferSize, &whole, &wholeBytes, nullptr, nullptr, 0));
        if (ok) {
            for (uint32_t i = 0; i < segmentCount; ++i)
                fillFromDecoder(static_cast<uint8_t*>(whole) + sampleData->size * i, sampleData->size);
            entry.buffer->Unlock(whole, wholeBytes, nullptr, 0);
            writeOffset = 0;
            voice = taken;
            ok = SUCCEEDED(entry.buffer->Play(0, 0, DSBPLAY_LOOPING));
        }
    }
    if (!ok) {
        releaseVoiceLocked(taken);
        voice = -1;
        return -1;
    }
    return taken;
}

void AudioStream::pause() {
    if (!isVoiceIndex(voice)) return;
    VoiceLock lock;
    Voice& entry = audioDevice().voices[voice];
    if (!entry.buffer || entry.owner != this) return;
    entry.buffer->Stop();
    // Paused by its owner: a pause and unpause of everything leaves it paused.
    entry.resumeOnUnpause = 0;
}

void AudioStream::resume() {
    if (!isVoiceIndex(voice)) return;
    VoiceLock lock;
    Voice& entry = audioDevice().voices[voice];
    if (!entry.buffer || entry.owner != this) return;
    entry.buffer->Play(0, 0, entry.looping ? DSBPLAY_LOOPING : 0);
    // Playing again by its owner's wish: an unpause of everything must not move it back.
    entry.resumeOnUnpause = 0;
}

void AudioStream::stopStream() {
    const bool hadThreads = notifyThread || refillThread;
    // Never under voiceLock: the refill thread may be waiting for it.
    if (refillThread) PostThreadMessageA(refillThreadId, WM_QUIT, 0, 0);
    if (notifyThread) PostThreadMessageA(notifyThreadId, WM_QUIT, 0, 0);
    if (refillThread) WaitForSingleObject(refillThread, INFINITE);
    if (notifyThread) WaitForSingleObject(notifyThread, INFINITE);
    if (isVoiceIndex(voice) && audioDevice().voices) {
        VoiceLock lock;
        if (audioDevice().voices[voice].owner == this) releaseVoiceLocked(voice);
    }
    voice = -1;
    // The buffer, and with it its notifications, is gone before the event is closed.
    if (hadThreads || notifyEvent || refillSemaphore || threadsReady) {
        if (refillThread) CloseHandle(refillThread);
        if (notifyEvent) CloseHandle(notifyEvent);
        if (notifyThread) CloseHandle(notifyThread);
        if (refillSemaphore) CloseHandle(refillSemaphore);
        if (threadsReady) CloseHandle(threadsReady);
        refillThread = notifyThread = nullptr;
        notifyEvent = refillSemaphore = threadsReady = nullptr;
        refillThreadId = notifyThreadId = 0;
    }
    pendingOffset = pendingBytes = 0;
    unload();
}
