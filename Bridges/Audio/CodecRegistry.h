#pragma once
// The format plug-ins ("SoundCodec%s.dll"), one per registered extension, and the decoders made
// through them. Engine thread only.
#include <cstdint>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"

class DynamicLinkLibrary;

struct CodecEntry {
    DynamicLinkLibrary* library;
    int32_t extensionKey;
    SoundDecoderCreateInstance createInstance;   // null when the plug-in lacks the export
    SoundDecoderDestroyInstance destroyInstance;
};

namespace CodecRegistry {

bool create();
bool registerExtension(const char* extension);
void destroy();

// CRC-32 over the three characters after the last "." of the file's own name, the part of
// `name` after its last "/" or "\" (a shorter extension is padded with zero bytes); false when
// that part has no ".". A memory name "click.wav@address,size" gives "wav".
bool extensionKeyOf(const char* name, int32_t* key);

// A decoder for `name` with flags 1 (file) or 2 (memory name "name@address,size"), opened with
// `seconds` into `sampleData`; with neither flag (or an unreadable memory name), the decoder is
// returned unopened. Null when no plug-in has the extension or opening fails.
SoundDecoder* createDecoder(const char* name, AudioSampleData* sampleData, float seconds, int flags);
void destroyDecoder(SoundDecoder* decoder, int32_t extensionKey);

// Splits a memory name; false unless it is "<name>@<decimal address>,<decimal size>".
bool parseMemoryName(const char* name, uintptr_t* address, size_t* size);

}  // namespace CodecRegistry
