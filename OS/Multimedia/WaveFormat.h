#pragma once
// The wave format record shared by the multimedia calls, DirectSound and the audio library.
// 18 bytes, as the platform lays it out (no padding after the last field).
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#include <mmsystem.h>
#else
#include "OS/Win32/WinTypes.h"

#define WAVE_FORMAT_PCM 1

#pragma pack(push, 2)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
typedef WAVEFORMATEX* LPWAVEFORMATEX;
typedef const WAVEFORMATEX* LPCWAVEFORMATEX;

static_assert(sizeof(WAVEFORMATEX) == 18, "WAVEFORMATEX is 18 bytes");
#endif
