#include "Bridges/Audio/CodecRegistry.h"

#include <cstring>

#include "Bridges/Audio/AudioDeviceState.h"
#include "Platform/CRC32.h"
#include "Platform/DynamicLinkLibrary.h"
#include "Platform/FileInputStream.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "Streams/MemoryInputStream.h"

namespace {

// The first registry entry with the key, or null.
CodecEntry* findEntry(int32_t key) {
    LinkedList* codecs = audioDevice().codecs;
    if (!codecs) return nullptr;
    CodecEntry* found = nullptr;
    ForwardIterator* iterator = codecs->createIterator();
    for (codecs->rewindIterator(iterator); iterator->isValid(); iterator->moveForward(1)) {
        auto* entry = static_cast<CodecEntry*>(iterator->get());
        if (entry->extensionKey == key) {
            found = entry;
            break;
        }
    }
    codecs->destroyIterator(iterator);
    return found;
}

int32_t keyOfExtension(const char* extension) {
    // Only the first three characters select the plug-in; a shorter extension is zero-padded so
    // the checksum never reads past its end.
    char padded[3] = {0, 0, 0};
    for (int i = 0; i < 3 && extension[i]; ++i) padded[i] = extension[i];
    return static_cast<int32_t>(GenerateCRC32(3, padded));
}

// Strict decimal: digits only, no overflow.
bool parseDecimal(const char* begin, const char* end, uint64_t* value) {
    if (begin == end) return false;
    uint64_t result = 0;
    for (const char* c = begin; c < end; ++c) {
        if (*c < '0' || *c > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(*c - '0');
        if (result > (UINT64_MAX - digit) / 10) return false;
        result = result * 10 + digit;
    }
    *value = result;
    return true;
}

}  // namespace

namespace CodecRegistry {

bool create() {
    AudioDeviceState& device = audioDevice();
    if (device.codecs) return true;
    device.codecs = new LinkedList;
    Container::GrowthStyle style = Container::GROW_BY_INCREMENT;
    device.codecs->initialize(5, 5, style);
    return true;
}

bool registerExtension(const char* extension) {
    AudioDeviceState& device = audioDevice();
    if (!extension || !device.codecs) return false;
    // "SoundCodec" + at most three characters + ".dll": longer extensions are cut to the three
    // characters that select the plug-in.
    char fileName[32];
    safe_snprintf(fileName, sizeof(fileName), "SoundCodec%.3s.dll", extension);
    auto* entry = static_cast<CodecEntry*>(mallocx(sizeof(CodecEntry), AUDIO_TAG));
    entry->library = newTagged<DynamicLinkLibrary>(AUDIO_TAG);
    if (entry->library->initialize(fileName).fail(1)) {
        deleteTagged(entry->library);
        freex(entry);
        return false;
    }
    entry->extensionKey = keyOfExtension(extension);
    void* address = nullptr;
    entry->createInstance = entry->library->getFunctionAddress(&address, "CreateInstance").success(1)
                                ? reinterpret_cast<SoundDecoderCreateInstance>(address)
                                : nullptr;
    address = nullptr;
    entry->destroyInstance = entry->library->getFunctionAddress(&address, "DestroyInstance").success(1)
                                 ? reinterpret_cast<SoundDecoderDestroyInstance>(address)
                                 : nullptr;
    device.codecs->addToFrontOfList(entry);
    return true;
}

void destroy() {
    AudioDeviceState& device = audioDevice();
    if (!device.codecs) return;
    while (auto* entry = static_cast<CodecEntry*>(device.codecs->getFrontElement())) {
        device.codecs->removeElement(entry);
        deleteTagged(entry->library);  // unloads the plug-in
        freex(entry);
    }
    device.codecs->shutdown();
    delete device.codecs;
    device.codecs = nullptr;
}

bool extensionKeyOf(const char* name, int32_t* key) {
    if (!name) return false;
    // Only the file's own name counts: folders may hold dots too. Both separators are taken, as
    // the engine's paths may be written either way.
    const char* fileName = name;
    for (const char* c = name; *c; ++c)
        if (*c == '/' || *c == '\\') fileName = c + 1;
    const char* dot = strrchr(fileName, '.');
    if (!dot) return false;
    *key = keyOfExtension(dot + 1);
    return true;
}

bool parseMemoryName(const char* name, uintptr_t* address, size_t* size) {
    const char* at = strchr(name, '@');
    if (!at) return false;
    const char* comma = strchr(at + 1, ',');
    if (!comma) return false;
    uint64_t parsedAddress = 0, parsedSize = 0;
    if (!parseDecimal(at + 1, comma, &parsedAddress) || !parseDecimal(comma + 1, comma + 1 + strlen(comma + 1), &parsedSize))
        return false;
    if (parsedAddress == 0 || parsedAddress > UINTPTR_MAX || parsedSize > SIZE_MAX) return false;
    *address = static_cast<uintptr_t>(parsedAddress);
    *size = static_cast<size_t>(parsedSize);
    return true;
}

SoundDecoder* createDecoder(const char* name, AudioSampleData* sampleData, float seconds, int flags) {
    int32_t key = 0;
    if (!extensionKeyOf(name, &key)) return nullptr;
    CodecEntry* entry = findEntry(key);
    // A plug-in registered without "CreateInstance" makes no decoders.
    if (!entry || !entry->createInstance || !entry->destroyInstance) return nullptr;
    SoundDecoder* decoder = entry->createInstance();
    if (!decoder) return nullptr;

    // The decoder deletes its stream with the ordinary delete, so streams come from `new`.
    InputStream* input = nullptr;
    if (flags & 1) {
        auto* file = new FileInputStream;
        if (file->initialize(name).success(1))
            input = file;
        else
            delete file;
    } else if (flags & 2) {
        // Raw memory of this process, by design of the engine; only ever with the memory flag.
        uintptr_t address = 0;
        size_t size = 0;
        if (parseMemoryName(name, &address, &size)) {
            auto* memory = new MemoryInputStream;
            if (memory->initialize(false, reinterpret_cast<const void*>(address), size).success(1))
                input = memory;
            else
                delete memory;
        }
    }
    // With neither flag the decoder comes back unopened, as documented. A file or memory block
    // that cannot be read is a failure: nothing would ever come out of the decoder.
    if (!input) {
        if (!(flags & 3)) return decoder;
        entry->destroyInstance(decoder);
        return nullptr;
    }
    if (decoder->open(input, sampleData, seconds)) return decoder;
    entry->destroyInstance(decoder);
    delete input;
    return nullptr;
}

void destroyDecoder(SoundDecoder* decoder, int32_t extensionKey) {
    CodecEntry* entry = findEntry(extensionKey);
    if (entry && entry->destroyInstance) entry->destroyInstance(decoder);
}

}  // namespace CodecRegistry
