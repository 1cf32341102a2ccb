#pragma once
// The decoder object of a format plug-in ("SoundCodec%s.dll") and the decoded-sound record the
// audio library and the plug-ins share.
//
// Thread safety: a decoder is used by one thread at a time (the engine's thread, or a stream's
// refill thread while the stream plays).
#include <cstdint>

#include "OS/Multimedia/WaveFormat.h"
#include "Platform/InputStream.h"

#if defined(_WIN32)
#define SOUND_CODEC_API __declspec(dllexport)
#else
#define SOUND_CODEC_API __attribute__((visibility("default")))
#endif

// The format (18 bytes, padded to 20), the PCM byte count and the PCM bytes, which belong to the
// decoder. Allocated by the audio library, filled by the decoder's open.
struct AudioSampleData {
    WAVEFORMATEX format;
    uint32_t size;
    uint8_t* data;
};
static_assert(sizeof(void*) != 4 || sizeof(AudioSampleData) == 28, "AudioSampleData is 28 bytes on 32-bit");

// Slot order: destructor, open, rewind, read, loadAll, isLooping.
class SoundDecoder {
public:
    // Releases everything the decoder owns; once opened, that includes the input stream, which
    // must have been made with the ordinary `new`.
    virtual ~SoundDecoder() = default;
    // Takes `input` and reads the header. On success fills out->format (PCM) and, when `seconds`
    // is not 0, gives out->data / out->size a PCM buffer of about that much sound. On failure
    // the caller still owns `input` and destroys the decoder.
    virtual bool open(InputStream* input, AudioSampleData* out, float seconds) = 0;
    // The next read starts again at the first sample.
    virtual bool rewind() = 0;
    // Fills the buffer that `target` describes with the next PCM bytes; the count written, 0 at
    // the end or on error.
    virtual int read(AudioSampleData* target) = 0;
    // A buffer of all remaining PCM, read, and given to target->data / target->size.
    virtual bool loadAll(AudioSampleData* target) = 0;
    virtual bool isLooping() = 0;
};

// The plug-in's exports "CreateInstance" and "DestroyInstance".
typedef SoundDecoder* (*SoundDecoderCreateInstance)();
typedef void (*SoundDecoderDestroyInstance)(SoundDecoder* decoder);

// Largest PCM buffer a decoder hands out; a file asking for more is refused rather than allowed
// to exhaust memory.
static constexpr uint32_t mSOUND_DECODER_MAX_BUFFER = 64u << 20;
