/*
 * Turns a name into a loaded record. loadDecoder allocates the sample record, lets CodecRegistry
 * build a decoder around it and derives the id from the name; load then has the decoder produce
 * all the PCM at once. A failure at either step ends in unload, which also serves as the ordinary
 * release.
 */
#include "Bridges/Audio/Sound.h"

#include <cstring>

#include "Bridges/Audio/AudioDeviceState.h"
#include "Bridges/Audio/CodecRegistry.h"
#include "Platform/CRC32.h"
#include "Platform/Memory.h"

Sound::Sound()
    : volume(100.0f),
      pan(0),
      loaded(0),
      looping(0),
      id(-1),
      sampleData(nullptr),
      decoder(nullptr),
      extensionKey(0) {}

bool Sound::loadDecoder(const char* name, float seconds, int flags) {
    volume = 100.0f;
    sampleData = static_cast<AudioSampleData*>(mallocx(sizeof(AudioSampleData), AUDIO_TAG));
    memset(sampleData, 0, sizeof(AudioSampleData));
    decoder = CodecRegistry::createDecoder(name, sampleData, seconds, flags);
    if (!decoder) return false;
    looping = decoder->isLooping() ? 1 : 0;
    CodecRegistry::extensionKeyOf(name, &extensionKey);
    loaded = 1;
    // A memory name is known by the part before its "@". The caller's text is left as it is.
    size_t length = strlen(name);
    // With flag 2, "beep@12" is hashed over its first 4 characters.
    if (flags & 2) {
        const char* at = strchr(name, '@');
        if (at) length = static_cast<size_t>(at - name);
    }
    id = static_cast<int32_t>(GenerateCRC32(static_cast<uint32_t>(length), name));
    return true;
}

int Sound::load(const char* name, float seconds, int flags) {
    if (loadDecoder(name, seconds, flags) && decoder->loadAll(sampleData)) return id;
    unload();
    return -1;
}

void Sound::unload() {
    if (decoder) CodecRegistry::destroyDecoder(decoder, extensionKey);  // frees the PCM and the stream
    // Only the record goes here: its PCM belonged to the decoder destroyed above.
    freex(sampleData);
    decoder = nullptr;
    sampleData = nullptr;
    loaded = 0;
    id = -1;
}
