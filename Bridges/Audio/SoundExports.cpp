// Sounds and voices: loading, playing, stopping, pausing, levels and positions.
#include <cstring>

#include "Bridges/Audio/AudioDevice.h"
#include "Bridges/Audio/AudioDeviceState.h"
#include "Platform/CRC32.h"
#include "Platform/Memory.h"

namespace {

// The first record in `sounds` whose id (-1 when not loaded) matches.
Sound* findSound(int id, bool loadedOnly) {
    // With loadedOnly false, an id of -1 matches the first record that is not loaded, because
    // currentId gives -1 for those.
    LinkedList* sounds = audioDevice().sounds;
    if (!sounds) return nullptr;
    Sound* found = nullptr;
    ForwardIterator* iterator = sounds->createIterator();
    for (sounds->rewindIterator(iterator); iterator->isValid(); iterator->moveForward(1)) {
        auto* record = static_cast<Sound*>(iterator->get());
        if (record->currentId() == id && (!loadedOnly || record->loaded)) {
            found = record;
            // Leaves the loop rather than the function, so that the iterator is destroyed on a hit
            // as well.
            break;
        }
    }
    sounds->destroyIterator(iterator);
    return found;
}

// Loading a name that is already loaded gives the existing id without decoding again. No count of
// users is kept, so a single AudioDeviceSoundRelease unloads the sound for everyone who shares
// that id.
int loadSound(const char* name, int flags) {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized || !name) return -1;
    const int id = static_cast<int>(GenerateCRC32(static_cast<uint32_t>(strlen(name)), name));
    if (id != -1 && findSound(id, true)) return id;
    auto* record = static_cast<Sound*>(device.soundPool->allocate());
    // When the pool has no record to give, one new record is put into it and the pool is asked
    // again.
    if (!record) {
        device.soundPool->populate(newTagged<Sound>(AUDIO_TAG));
        record = static_cast<Sound*>(device.soundPool->allocate());
    }
    // The record is listed before it loads. One whose load fails therefore stays in the list with
    // a currentId of -1, and AudioDeviceSoundRelease(-1) can still find it.
    device.sounds->addToBackOfList(record);
    // Zero seconds means that the decoder's open makes no stream buffer; loadAll allocates one for
    // the whole sound.
    return record->load(name, 0.0f, flags);
}

}  // namespace

int AudioDeviceSoundPrecache(const char* name, int flags) { return loadSound(name, flags); }

int AudioDeviceSoundLoadDynamic(const char* name, int flags) { return loadSound(name, flags); }

void AudioDeviceSoundPrecacheEmpty() {}

void AudioDeviceSoundRelease(int id) {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized) return;
    Sound* record = findSound(id, false);
    if (!record) return;
    // Off the list first, then emptied, then pooled: no search can meet a pooled record, and the
    // next user gets one without a decoder. Voices already playing are not touched, since they
    // hold their own copy of the PCM.
    device.sounds->removeElement(record);
    record->unload();
    device.soundPool->release(record);
}

Sound* AudioDeviceSoundGetSound(int id) { return id == -1 ? nullptr : findSound(id, true); }

int AudioDeviceSoundGetSoundID(const char* name) {
    if (!name) return -1;
    const int id = static_cast<int>(GenerateCRC32(static_cast<uint32_t>(strlen(name)), name));
    return id != -1 && findSound(id, true) ? id : -1;
}

// The pointer belongs to the sound and is valid until that sound is released.
AudioSampleData* AudioDeviceGetAudioSampleData(int id) {
    Sound* record = AudioDeviceSoundGetSound(id);
    return record ? record->sampleData : nullptr;
}

int AudioDeviceSysPlaySound(int id) {
    AudioDeviceState& device = audioDevice();
    Sound* sound = AudioDeviceSoundGetSound(id);
    if (!device.initialized || !sound || !sound->sampleData) return -1;
    const int voice = allocateVoice();
    if (voice == -1) return -1;
    VoiceLock lock;
    Voice& entry = device.voices[voice];
    const AudioSampleData& data = *sound->sampleData;
    // SetPan and SetVolume below work only on a buffer created with these two control flags.
    if (!entry.buffer) entry.buffer = createVoiceBuffer(&data.format, data.size, DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME);
    bool ok = entry.buffer != nullptr;
    if (ok) {
        // The voice takes its own copy of the settings; AudioDeviceUnpauseSounds later reads
        // looping from here and not from the sound.
        entry.looping = sound->looping;
        entry.volume = sound->volume;
        entry.pan = sound->pan;
        entry.isStream = 0;
        entry.buffer->SetFormat(&data.format);  // refused for secondary buffers; harmless
        entry.buffer->SetVolume(toDirectSoundVolume(sound->volume));
        entry.buffer->SetPan(sound->pan);
        void* part = nullptr;
        DWORD partBytes = 0;
        // Locking from offset 0 cannot wrap around the end of the buffer, so the second part is
        // not asked for.
        ok = SUCCEEDED(entry.buffer->Lock(0, data.size, &part, &partBytes, nullptr, nullptr, 0));
        if (ok) {
            memcpy(part, data.data, partBytes);
            entry.buffer->Unlock(part, partBytes, nullptr, 0);
            ok = SUCCEEDED(entry.buffer->Play(0, 0, sound->looping ? DSBPLAY_LOOPING : 0));
        }
    }
    // Any failed step gives the voice back, still under the lock, so it is not left reserved
    // without sound.
    if (!ok) {
        releaseVoiceLocked(voice);
        return -1;
    }
    return voice;
}

void AudioDeviceSysStopSound(int voice) {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized || !isVoiceIndex(voice)) return;
    VoiceLock lock;
    releaseVoiceLocked(voice);
}

void AudioDeviceStopAllSounds() {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized) return;
    VoiceLock lock;
    // isStream is not tested, so voices that belong to streams are released too.
    for (int i = 0; i < device.voiceCount; ++i) releaseVoiceLocked(i);
}

void AudioDevicePauseSounds() {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized) return;
    VoiceLock lock;
    for (int i = 0; i < device.voiceCount; ++i) {
        Voice& entry = device.voices[i];
        if (!entry.inUse || !entry.buffer) continue;
        // A voice that had already finished gets no mark, and unpausing will not start it again.
        DWORD status = 0;
        // A second pause finds the voices of the first stopped; they stay marked.
        if (SUCCEEDED(entry.buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING))
            entry.resumeOnUnpause = 1;
        DWORD play = 0;
        entry.buffer->GetCurrentPosition(&play, nullptr);
        entry.pausePosition = play;
        entry.buffer->Stop();
    }
}

void AudioDeviceUnpauseSounds() {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized) return;
    VoiceLock lock;
    for (int i = 0; i < device.voiceCount; ++i) {
        Voice& entry = device.voices[i];
        if (!entry.inUse || !entry.buffer || !entry.resumeOnUnpause) continue;
        // Clearing the mark keeps a second unpause from throwing a playing voice back to its old
        // pausePosition.
        entry.resumeOnUnpause = 0;
        entry.buffer->SetCurrentPosition(entry.pausePosition);
        entry.buffer->Play(0, 0, entry.looping ? DSBPLAY_LOOPING : 0);
    }
}

bool AudioDeviceIsVoicePlaying(int voice) {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized || !isVoiceIndex(voice)) return false;
    VoiceLock lock;
    const Voice& entry = device.voices[voice];
    DWORD status = 0;
    // A status that cannot be read counts as not playing.
    return entry.inUse && entry.buffer && SUCCEEDED(entry.buffer->GetStatus(&status)) &&
           (status & DSBSTATUS_PLAYING);
}

// The position is the play cursor, a byte offset into the voice's buffer. On false, *position is
// left unchanged.
bool AudioDeviceSysGetPlaybackPosition(int voice, uint32_t* position) {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized || !isVoiceIndex(voice) || !position) return false;
    VoiceLock lock;
    const Voice& entry = device.voices[voice];
    DWORD status = 0, play = 0;
    if (!entry.inUse || !entry.buffer || FAILED(entry.buffer->GetStatus(&status)) || !(status & DSBSTATUS_PLAYING))
        return false;
    if (FAILED(entry.buffer->GetCurrentPosition(&play, nullptr))) return false;
    *position = play;
    return true;
}

bool AudioDeviceSetParameters(int voice, float left, float right) {
    AudioDeviceState& device = audioDevice();
    if (!device.initialized || !isVoiceIndex(voice)) return false;
    VoiceLock lock;
    Voice& entry = device.voices[voice];
    if (!entry.inUse || !entry.buffer) return false;
    // Two levels of 1.0 give 100, the same full volume a sound starts with; 0.5 and 0.25 give
    // 37.5.
    entry.volume = (left + right) * 50.0f;
    // The master volume scales only what is sent to the buffer: a stream at 80 with a master of
    // 0.5 plays at 40, while entry.volume stays 80.
    const float applied = entry.isStream ? entry.volume * device.streamMasterVolume : entry.volume;
    entry.buffer->SetVolume(toDirectSoundVolume(applied));
    // Left 0 and right 1 give 5000, towards the right; equal levels give 0, the centre.
    entry.buffer->SetPan(static_cast<LONG>(((right - left) * 10000.0f) * 0.5f));
    return true;
}
