// IDirectSound8 over the process's one software mixer.
#include <atomic>

#include "OS/DirectSound/DirectSound.h"
#include "OS/DirectSound/Mixer.h"
#include "OS/DirectSound/SoundBuffer.h"

namespace {

// Each object stands for one count on the shared mixer: DirectSoundCreate8 takes the count before
// construction and the last Release gives it back. Buffers made here belong to the mixer's list,
// not to this object, and hold no reference to it.
class DirectSoundObject final : public IDirectSound8 {
public:
    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
        if (!object) return DSERR_INVALIDPARAM;
        *object = nullptr;
        // The result pointer is already null at this point, so a caller that ignores the error
        // does not keep a stale pointer.
        if (iid != IID_IUnknown && iid != IID_IDirectSound8) return DSERR_NOINTERFACE;
        *object = static_cast<IDirectSound8*>(this);
        AddRef();
        return DS_OK;
    }

    ULONG WINAPI AddRef() override { return ++references_; }

    ULONG WINAPI Release() override {
        // The new count is kept in a local because references_ cannot be read once the object is
        // deleted.
        const ULONG left = --references_;
        if (left == 0) {
            // Gives back the count taken in DirectSoundCreate8; when it was the last one, the
            // mixer closes the audio device.
            Mixer::instance().releaseDevice();
            delete this;
        }
        return left;
    }

    HRESULT WINAPI CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                                     IUnknown* outer) override {
        if (!buffer) return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (outer) return DSERR_NOAGGREGATION;
        // level_ stays 0 until SetCooperativeLevel succeeds, so a program must call that before it
        // creates its first buffer.
        if (!level_) return DSERR_PRIOLEVELNEEDED;
        HRESULT result = DS_OK;
        *buffer = SoundBuffer::create(description, &result);
        return result;
    }

    HRESULT WINAPI GetCaps(LPDSCAPS caps) override {
        if (!caps || caps->dwSize != sizeof(DSCAPS)) return DSERR_INVALIDPARAM;
        // The size is saved across the clearing of the structure, which zeroes the fields not
        // filled in below.
        const DWORD size = caps->dwSize;
        *caps = DSCAPS{};
        caps->dwSize = size;
        caps->dwFlags = DSCAPS_PRIMARYMONO | DSCAPS_PRIMARYSTEREO | DSCAPS_PRIMARY8BIT | DSCAPS_PRIMARY16BIT |
                        DSCAPS_CONTINUOUSRATE | DSCAPS_SECONDARYMONO | DSCAPS_SECONDARYSTEREO |
                        DSCAPS_SECONDARY8BIT | DSCAPS_SECONDARY16BIT;
        caps->dwMinSecondarySampleRate = DSBFREQUENCY_MIN;
        caps->dwMaxSecondarySampleRate = DSBFREQUENCY_MAX;
        caps->dwPrimaryBuffers = 1;
        // The mixer has no fixed limit; 128 matches the voice table of the audio library.
        caps->dwMaxHwMixingAllBuffers = mMIXING_BUFFERS;
        caps->dwMaxHwMixingStaticBuffers = mMIXING_BUFFERS;
        caps->dwMaxHwMixingStreamingBuffers = mMIXING_BUFFERS;
        // The free counts are constants as well; they do not fall as buffers are created.
        caps->dwFreeHwMixingAllBuffers = mMIXING_BUFFERS;
        caps->dwFreeHwMixingStaticBuffers = mMIXING_BUFFERS;
        caps->dwFreeHwMixingStreamingBuffers = mMIXING_BUFFERS;
        return DS_OK;
    }

    HRESULT WINAPI DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER, LPDIRECTSOUNDBUFFER* duplicate) override {
        if (duplicate) *duplicate = nullptr;
        return DSERR_UNSUPPORTED;
    }

    HRESULT WINAPI SetCooperativeLevel(HWND window, DWORD level) override {
        // The window is only checked for null and is not kept. The range test works because the
        // DSSCL levels are consecutive numbers.
        if (!window || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
        level_ = level;
        return DS_OK;
    }

    HRESULT WINAPI Compact() override { return DS_OK; }

    HRESULT WINAPI GetSpeakerConfig(LPDWORD config) override {
        if (!config) return DSERR_INVALIDPARAM;
        *config = 4;  // DSSPEAKER_STEREO
        return DS_OK;
    }

    HRESULT WINAPI SetSpeakerConfig(DWORD) override { return DS_OK; }

    HRESULT WINAPI Initialize(LPCGUID) override { return DSERR_ALREADYINITIALIZED; }

    HRESULT WINAPI VerifyCertification(LPDWORD certified) override {
        if (!certified) return DSERR_INVALIDPARAM;
        *certified = 0;  // DS_CERTIFIED
        return DS_OK;
    }

private:
    static constexpr DWORD mMIXING_BUFFERS = 128;
    // Starts at 1 for the reference that DirectSoundCreate8 hands to its caller without an AddRef.
    std::atomic<ULONG> references_{1};
    DWORD level_ = 0;
};

}  // namespace

HRESULT WINAPI DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* directSound, IUnknown* outer) {
    if (!directSound) return DSERR_INVALIDPARAM;
    *directSound = nullptr;
    if (outer) return DSERR_NOAGGREGATION;
    // Null, the default playback device and GUID_NULL all select the one mixer; there is no other
    // device to choose.
    if (device && *device != DSDEVID_DefaultPlayback && *device != GUID_NULL) return DSERR_NODRIVER;
    // The count is taken before the object exists, so the Release of an object has a count to give
    // back.
    if (!Mixer::instance().acquireDevice()) return DSERR_NODRIVER;
    *directSound = new DirectSoundObject;
    return DS_OK;
}
