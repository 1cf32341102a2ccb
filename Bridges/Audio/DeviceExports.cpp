// Device lifecycle, plug-in registration, master volumes and the status text.
#include <cstring>

#include "Bridges/Audio/AudioDevice.h"
#include "Bridges/Audio/AudioDeviceState.h"
#include "Bridges/Audio/CodecRegistry.h"
#include "OS/Win32/Synchronization.h"
#include "OS/Win32/System.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

// Brings the sound device up and down as a unit and applies the master volumes, all through the
// one state that audioDevice() returns. A start builds the codec registry, then DirectSound, the
// voice table with its lock, and last the sound storage; `initialized` is set only once all of
// them exist. A stop goes through streams, sounds, codecs and then voices, because the earlier
// ones still use the later ones. A start that fails partway is taken back by the same stopDevice
// that ends a normal run, so that function accepts a half-built state.
void closeAllStreams();  // StreamExports.cpp

namespace {

// On failure this returns at once and leaves what it has already made in the device state; the
// caller must run stopDevice to release it.
bool startDirectSound(const AudioDeviceParams* params) {
    AudioDeviceState& device = audioDevice();
    if (!params || !params->window) return false;
    // Each successful start (S_OK, or S_FALSE where the thread had COM already) is given back at
    // the device's stop.
    device.comStarted = SUCCEEDED(CoInitialize(nullptr));
    if (FAILED(DirectSoundCreate8(&DSDEVID_DefaultPlayback, &device.directSound, nullptr))) return false;
    // DirectSound lets a program set the primary buffer's format, as done below, only at priority
    // level or above.
    if (FAILED(device.directSound->SetCooperativeLevel(params->window, DSSCL_PRIORITY))) return false;
    device.caps = DSCAPS{};
    // GetCaps rejects a structure whose size field is not filled in.
    device.caps.dwSize = sizeof(DSCAPS);
    if (FAILED(device.directSound->GetCaps(&device.caps))) return false;
    DSBUFFERDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    if (FAILED(device.directSound->CreateSoundBuffer(&description, &primary, nullptr))) return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    // One frame is 2 channels x 16 bits / 8 = 4 bytes, so a second takes 44100 x 4 = 176400 bytes.
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 176400;
    const HRESULT formatted = primary->SetFormat(&format);
    primary->Release();
    return SUCCEEDED(formatted);
}

void createSoundStorage() {
    AudioDeviceState& device = audioDevice();
    Container::GrowthStyle style = Container::GROW_BY_INCREMENT;
    device.sounds = new LinkedList;
    device.sounds->initialize(5, 5, style);
    device.soundPool = new FreeList;
    // The 400 records are constructed once here and destroyed only in destroySoundStorage.
    for (int i = 0; i < AudioDeviceState::mSOUND_POOL_SIZE; ++i) device.soundPool->populate(newTagged<Sound>(AUDIO_TAG));
    device.streams = new LinkedList;
    device.streams->initialize(5, 5, style);
}

// Must run before CodecRegistry::destroy: destroyDecoder finds the plug-in through the registry,
// so a decoder still alive after that could no longer be destroyed.
void destroySoundStorage() {
    AudioDeviceState& device = audioDevice();
    if (device.sounds) {
        // Takes the front element afresh each round, so no iterator is held over a list that is
        // being emptied.
        while (auto* record = static_cast<Sound*>(device.sounds->getFrontElement())) {
            device.sounds->removeElement(record);
            record->unload();
            device.soundPool->release(record);
        }
        device.sounds->shutdown();
        delete device.sounds;
        device.sounds = nullptr;
    }
    if (device.soundPool) {
        ForwardIterator* iterator = device.soundPool->createIterator(FreeList::ALL_BLOCKS);
        for (device.soundPool->rewindIterator(iterator); iterator->isValid(); iterator->moveForward(1)) {
            auto* record = static_cast<Sound*>(iterator->get());
            record->unload();
            // Pool records are plain sounds (streams are never pooled): the qualified call says so.
            record->Sound::~Sound();
            freex(record);
        }
        device.soundPool->destroyIterator(iterator);
        delete device.soundPool;
        device.soundPool = nullptr;
    }
    // Only the list itself goes here, not the streams in it; AudioDeviceShutdown calls
    // closeAllStreams beforehand.
    if (device.streams) {
        device.streams->shutdown();
        delete device.streams;
        device.streams = nullptr;
    }
}

// Undoes whatever part of the start succeeded.
void stopDevice() {
    AudioDeviceState& device = audioDevice();
    // Both are null when the start failed in startDirectSound, and the lock alone is null when
    // creating it failed; no voice has been taken in either case.
    if (device.voices && device.voiceLock) {
        WaitForSingleObject(device.voiceLock, INFINITE);
        for (int i = 0; i < device.voiceCount; ++i) releaseVoiceLocked(i);
        ReleaseSemaphore(device.voiceLock, 1, nullptr);
    }
    freex(device.voices);
    device.voices = nullptr;
    if (device.voiceLock) CloseHandle(device.voiceLock);
    device.voiceLock = nullptr;
    // The voices' buffers were released above, before the device object that created them.
    if (device.directSound) device.directSound->Release();
    device.directSound = nullptr;
    // COM is left only after the last DirectSound object has been released.
    if (device.comStarted) CoUninitialize();
    device.comStarted = false;
}

}  // namespace

bool AudioDeviceInitialize(const AudioDeviceParams* params) {
    AudioDeviceState& device = audioDevice();
    if (device.initialized) return false;
    CodecRegistry::create();
    // A failed start is undone here, so that a later try starts from nothing.
    if (!startDirectSound(params)) {
        stopDevice();
        CodecRegistry::destroy();
        return false;
    }
    device.voiceCount = AudioDeviceState::mVOICE_COUNT;
    device.voices = static_cast<Voice*>(mallocx(sizeof(Voice) * device.voiceCount, AUDIO_TAG));
    // Zeroed entries are free voices: not in use, with no buffer and no owner.
    memset(device.voices, 0, sizeof(Voice) * device.voiceCount);
    device.hardwareVoices = static_cast<int32_t>(device.caps.dwMaxHwMixingStaticBuffers);
    device.activeVoices = 0;
    device.peakVoices = 0;
    device.maxVoices = device.voiceCount;
    // The master volumes are left as they are: 1.0 when the library loads, then whatever the
    // engine set, also while the device was stopped.
    device.voiceLock = CreateSemaphoreA(nullptr, 1, 1, nullptr);
    if (!device.voiceLock) {
        stopDevice();
        CodecRegistry::destroy();
        return false;
    }
    // Comes after the last step that can fail, since stopDevice does not free the sound storage.
    createSoundStorage();
    device.initialized = true;
    return true;
}

// Streams go first: their refill threads take voiceLock and read from decoders, both of which
// later steps destroy. Does nothing when the device is not running, so a repeated call is
// harmless.
void AudioDeviceShutdown() {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized) return;
    closeAllStreams();
    destroySoundStorage();
    CodecRegistry::destroy();
    stopDevice();
    device.initialized = false;
}

// False until AudioDeviceInitialize has created the registry. A shutdown empties it, so extensions
// must be registered again after each new start.
bool AudioDeviceFilterRegister(const char* extension) { return CodecRegistry::registerExtension(extension); }

const char* AudioDeviceGetStatus() {
    AudioDeviceState& device = audioDevice();
    safe_snprintf(device.statusText, sizeof(device.statusText),
                  "  Hardware Voices: [%d]\n  Number of active voices: [%d]\n  Peek number of voices: [%d]\n"
                  "  Maximum number of voices: [%d]",
                  device.hardwareVoices, device.activeVoices, device.peakVoices, device.maxVoices);
    return device.statusText;
}

void AudioDeviceSysSetMasterVolume(float soundVolume, float streamVolume) {
    AudioDeviceState& device = audioDevice();
    device.soundMasterVolume = soundVolume;
    device.streamMasterVolume = streamVolume;
    // The values are stored even while the device is stopped; only the voices need a running one.
    if (!device.initialized) return;
    VoiceLock lock;
    for (int i = 0; i < device.voiceCount; ++i) {
        const Voice& entry = device.voices[i];
        // A voice can be taken and still have no buffer: AudioStream::play allocates the voice
        // first and creates the buffer afterwards.
        if (!entry.inUse || !entry.buffer) continue;
        // The stored percent stays unscaled, so repeated calls do not compound.
        float percent = entry.volume;
        // toDirectSoundVolume applies the sound master volume itself, so a stream is scaled by
        // both. With a volume of 75 and a stream master of 0.5 this gives 37.5, cut to 37 below
        // before the sound master is applied.
        if (entry.isStream) percent *= device.streamMasterVolume;
        entry.buffer->SetVolume(toDirectSoundVolume(static_cast<float>(static_cast<int>(percent))));
    }
}
