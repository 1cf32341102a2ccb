/*
 * Exposes the mixer's clock mode, rendering, capture and counters as plain C functions that
 * forward to the single Mixer instance.
 */
#include "OS/DirectSound/MixerControl.h"

#include "OS/DirectSound/Mixer.h"

BOOL WINAPI DirectSoundMixerUseManualClock(BOOL manual) {
    return Mixer::instance().useManualClock(manual != FALSE) ? TRUE : FALSE;
}

BOOL WINAPI DirectSoundMixerInUse() { return Mixer::instance().inUse() ? TRUE : FALSE; }

DWORD WINAPI DirectSoundMixerRender(int16_t* output, DWORD frameCount) {
    Mixer& mixer = Mixer::instance();
    // Without the manual clock the device callback drives render, and a second caller would
    // advance the same buffers and take frames away from the device.
    if (!output || !mixer.manualClock()) return 0;
    mixer.render(output, frameCount);
    return frameCount;
}

void WINAPI DirectSoundMixerSetCapture(DirectSoundCaptureHook hook, void* user) {
    Mixer::instance().setCapture(hook, user);
}

void WINAPI DirectSoundMixerGetStatistics(DirectSoundMixerStatistics* statistics) {
    if (statistics) Mixer::instance().statistics(statistics);
}

void WINAPI DirectSoundMixerResetStatistics() { Mixer::instance().resetStatistics(); }
