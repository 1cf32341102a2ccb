#pragma once
// The WAV file PlaySoundA plays: a PCM RIFF WAVE file read whole into memory.
//
// Only a regular file is read (a FIFO, a terminal or a device such as /dev/zero could block the
// reader or never end), and at most mMAX_SOUND_FILE_BYTES of it: a larger file is refused.
#include <cstdint>

#include "OS/Multimedia/Multimedia.h"

struct SoundFile {
    // A menu sound is a short effect: 16 MB is over a minute and a half of 44.1 kHz 16-bit stereo.
    static constexpr uint32_t mMAX_SOUND_FILE_BYTES = 16u << 20;

    WAVEFORMATEX format{};
    char* data = nullptr;  // malloc'd PCM, `bytes` long
    DWORD bytes = 0;
};

// Reads `name` into `sound` (the "data" chunk cut to whole frames the file really holds). False,
// with nothing allocated, for a file that cannot be opened, is not regular, is too large, or is
// not a PCM WAV file.
bool readSoundFile(const char* name, SoundFile* sound);
