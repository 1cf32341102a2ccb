/*
 * Fills a DirectSound device with looping voices and keeps them playing for as long as the object
 * lives, while the caller pulls the output with DirectSoundMixerRender. The constructor does all
 * the setup and the destructor releases it. The voices follow from their index alone, so two runs
 * with the same arguments mix the same sound.
 */
#pragma once
// Voices for the mixer benchmarks: looping buffers in the device format, or in assorted formats
// that need resampling, with volume and pan set.
#include <cmath>
#include <cstring>
#include <vector>

#include "OS/DirectSound/DirectSound.h"
#include "OS/DirectSound/MixerControl.h"

class MixVoices {
public:
    // `resampled`: formats other than 44.1 kHz stereo 16-bit, each voice with its own volume and
    // pan; otherwise every voice in the device format at full volume, centre.
    MixVoices(int count, bool resampled) {
        // Switches to the manual clock before the device is created.
        DirectSoundMixerUseManualClock(TRUE);
        DirectSoundCreate8(nullptr, &directSound_, nullptr);
        directSound_->SetCooperativeLevel(reinterpret_cast<HWND>(1), DSSCL_PRIORITY);
        static const struct {
            WORD channels;
            DWORD rate;
            WORD bits;
        } formats[] = {{2, 22050, 16}, {1, 22050, 8}, {1, 11025, 16}, {2, 48000, 16}, {1, 32000, 16}, {2, 8000, 8}};
        for (int i = 0; i < count; ++i) {
            WAVEFORMATEX format{};
            format.wFormatTag = WAVE_FORMAT_PCM;
            // The formats repeat after six voices, so voice 7 uses entry 1. The divisor must match
            // the length of the table.
            format.nChannels = resampled ? formats[i % 6].channels : 2;
            format.nSamplesPerSec = resampled ? formats[i % 6].rate : 44100;
            format.wBitsPerSample = resampled ? formats[i % 6].bits : 16;
            // A frame of 16-bit stereo is 2 x 16 / 8 = 4 bytes, which makes 176 400 bytes a second
            // at 44 100 Hz.
            format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
            format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
            DSBUFFERDESC description{};
            description.dwSize = sizeof(description);
            description.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
            // About half a second, plus zero to six frames so that the voices don't all wrap
            // together. Voice 3 in the device format gets 88 200 + 12 bytes.
            description.dwBufferBytes = format.nAvgBytesPerSec / 2 + format.nBlockAlign * (i % 7);
            description.lpwfxFormat = &format;
            IDirectSoundBuffer* buffer = nullptr;
            // A refused buffer is left out, so count() can be lower than the number asked for.
            if (directSound_->CreateSoundBuffer(&description, &buffer, nullptr) != DS_OK) continue;
            void* part;
            DWORD bytes;
            buffer->Lock(0, description.dwBufferBytes, &part, &bytes, nullptr, nullptr, 0);
            auto* data = static_cast<uint8_t*>(part);
            // A sine between -60 and 60 written byte by byte, with a higher frequency for each
            // voice.
            for (DWORD b = 0; b < bytes; ++b) data[b] = static_cast<uint8_t>(std::lround(60.0 * std::sin(b * 0.01 * (i + 1))));
            buffer->Unlock(part, bytes, nullptr, 0);
            if (resampled) {
                // DirectSound counts in hundredths of a decibel: the volume runs from 0 to -19 dB,
                // and the pan from -4000 on the left to 4000 on the right.
                buffer->SetVolume(-100 * (i % 20));
                buffer->SetPan((i % 9 - 4) * 1000);
            }
            buffer->Play(0, 0, DSBPLAY_LOOPING);
            buffers_.push_back(buffer);
        }
    }
    ~MixVoices() {
        // The buffers go before the device that created them.
        for (IDirectSoundBuffer* buffer : buffers_) buffer->Release();
        if (directSound_) directSound_->Release();
    }
    int count() const { return static_cast<int>(buffers_.size()); }

private:
    IDirectSound8* directSound_ = nullptr;
    std::vector<IDirectSoundBuffer*> buffers_;
};
