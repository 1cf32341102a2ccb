// PlaySoundA: one sound at a time on the DirectSound mixer, read whole from a WAV file.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "OS/DirectSound/DirectSound.h"
#include "OS/Multimedia/Multimedia.h"
#include "OS/Win32/Threads.h"

namespace {

// Loads a whole PCM WAV file into memory, copies it into a DirectSound buffer and plays that, so
// neither the file nor the heap copy is needed during playback. readWaveFile fills a WaveFile
// through the mmio calls, and PlaySoundA frees its data after the copy. The new buffer replaces
// `current` only once it is filled, so a failed load leaves the old sound playing. The device and
// `current` are shared between threads and are touched only with soundLock() held.
struct WaveFile {
    WAVEFORMATEX format{};
    char* data = nullptr;
    DWORD bytes = 0;
};

// Reads a PCM RIFF WAVE file. The "data" chunk is cut to the bytes the file really holds.
bool readWaveFile(const char* name, WaveFile* wave) {
    HMMIO file = mmioOpenA(const_cast<LPSTR>(name), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (!file) return false;
    bool ok = false;
    MMCKINFO riff{}, chunk{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    unsigned char fmt[16];
    if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR) {
        chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
        if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR && chunk.cksize >= 16 &&
            mmioRead(file, reinterpret_cast<HPSTR>(fmt), 16) == 16) {
            // The 16 bytes cover the record up to wBitsPerSample; cbSize lies beyond them and is
            // set separately.
            memcpy(&wave->format, fmt, 16);
            wave->format.cbSize = 0;
            // The search restarts just after the form type, at offset 8 + 4 = 12 for a RIFF at the
            // start, so "data" may also come before "fmt ".
            chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
            if (wave->format.wFormatTag == WAVE_FORMAT_PCM && mmioAscend(file, &chunk, 0) == MMSYSERR_NOERROR &&
                mmioSeek(file, riff.dwDataOffset + 4, SEEK_SET) != -1 &&
                mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR) {
                const LONG here = mmioSeek(file, 0, SEEK_CUR);
                const LONG end = mmioSeek(file, 0, SEEK_END);
                mmioSeek(file, here, SEEK_SET);
                DWORD bytes = chunk.cksize;
                // If the header claims 1000 bytes and 600 remain, 600 are used. The next line
                // drops a partial block: 1002 bytes in blocks of 4 become 1000.
                if (end >= here && DWORD(end - here) < bytes) bytes = DWORD(end - here);
                if (wave->format.nBlockAlign) bytes -= bytes % wave->format.nBlockAlign;
                wave->data = static_cast<char*>(malloc(bytes ? bytes : 1));
                if (wave->data && bytes > 0 && mmioRead(file, wave->data, bytes) == LONG(bytes)) {
                    wave->bytes = bytes;
                    ok = true;
                }
            }
        }
    }
    mmioClose(file, 0);
    if (!ok) {
        free(wave->data);
        wave->data = nullptr;
    }
    return ok;
}

std::mutex& soundLock() {
    // Never deleted, so the lock stays usable while the program's static objects are destroyed.
    static auto* lock = new std::mutex;
    return *lock;
}

// Guarded by soundLock().
IDirectSound8* directSound = nullptr;
// Holds one reference. It stays set after a sound ends by itself, so non-null does not mean
// audible.
IDirectSoundBuffer* current = nullptr;

bool isPlaying(IDirectSoundBuffer* buffer) {
    DWORD status = 0;
    // A failed status query counts as not playing, which also ends the synchronous wait.
    return buffer && buffer->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING);
}

void stopCurrent() {
    if (current) {
        current->Stop();
        current->Release();
        current = nullptr;
    }
}

}  // namespace

BOOL WINAPI PlaySoundA(LPCSTR name, HMODULE, DWORD flags) {
    std::unique_lock<std::mutex> guard(soundLock());
    if (!name) {
        stopCurrent();
        if (directSound) directSound->Release();  // lets the mixer close the audio device
        directSound = nullptr;
        return TRUE;
    }
    if (flags & (SND_MEMORY | SND_ALIAS)) return FALSE;
    if ((flags & SND_NOSTOP) && isPlaying(current)) return FALSE;
    WaveFile wave;
    if (!readWaveFile(name, &wave)) return FALSE;
    if (!directSound) {
        if (DirectSoundCreate8(nullptr, &directSound, nullptr) != DS_OK) {
            free(wave.data);
            return FALSE;
        }
        // The mixer does not use the window; any non-null handle will do.
        directSound->SetCooperativeLevel(reinterpret_cast<HWND>(1), DSSCL_PRIORITY);
    }
    DSBUFFERDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
    description.dwBufferBytes = wave.bytes;
    description.lpwfxFormat = &wave.format;
    IDirectSoundBuffer* buffer = nullptr;
    bool ok = directSound->CreateSoundBuffer(&description, &buffer, nullptr) == DS_OK;
    void* part = nullptr;
    DWORD partBytes = 0;
    if (ok && buffer->Lock(0, wave.bytes, &part, &partBytes, nullptr, nullptr, 0) == DS_OK) {
        memcpy(part, wave.data, partBytes);
        buffer->Unlock(part, partBytes, nullptr, 0);
    } else {
        ok = false;
    }
    free(wave.data);
    if (!ok) {
        // The buffer may exist even though locking it failed.
        if (buffer) buffer->Release();
        return FALSE;
    }
    stopCurrent();
    current = buffer;
    current->Play(0, 0, (flags & SND_LOOP) ? DSBPLAY_LOOPING : 0);
    // A looping sound does not wait even without SND_ASYNC, because it would not end by itself.
    if (!(flags & SND_ASYNC) && !(flags & SND_LOOP)) {
        // Synchronous: wait for the end without holding the lock, so another call can stop it.
        buffer->AddRef();
        guard.unlock();
        while (isPlaying(buffer)) Sleep(10);
        buffer->Release();
    }
    return TRUE;
}
