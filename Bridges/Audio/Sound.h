#pragma once
// A sound: a whole file decoded once into memory, identified by the CRC-32 of its name. The
// record is handed out by AudioDeviceSoundGetSound, so its fields keep this order.
#include <cstdint>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"

class Sound {
public:
    Sound();
    // Not virtual: records are destroyed through their own type (sounds by the pool, streams by
    // the stream list).
    ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Slot 0. Decodes `name` (flags: 1 a file, 2 a memory name); the id, or -1 with the record
    // left unloaded. Streams override it to decode segment by segment.
    virtual int load(const char* name, float seconds, int flags);

    // Gives the decoder back to its plug-in and frees the sample record.
    void unload();
    // -1 when not loaded.
    int currentId() const { return loaded ? id : -1; }

    float volume;
    int32_t pan;
    uint8_t loaded;
    uint8_t looping;
    int32_t id;
    AudioSampleData* sampleData;
    SoundDecoder* decoder;
    int32_t extensionKey;

protected:
    // The part of load shared with streams: sample record and decoder; false leaves it unloaded.
    bool loadDecoder(const char* name, float seconds, int flags);
};

static_assert(sizeof(void*) != 4 || sizeof(Sound) == 32, "Sound is 32 bytes on 32-bit");
