#pragma once
// A DirectSound buffer: the primary buffer (format only) or a secondary buffer that the mixer
// plays. Its notify interface is a member object sharing the buffer's reference count.
#include <atomic>
#include <cstdint>

#include "OS/DirectSound/DirectSound.h"

class Mixer;

class SoundBuffer final : public IDirectSoundBuffer {
public:
    // Notification positions one buffer keeps; more are refused with DSERR_INVALIDPARAM.
    static constexpr DWORD mMAX_NOTIFICATIONS = 64;

    // Checks the description; null with `result` set when it is refused.
    static SoundBuffer* create(LPCDSBUFFERDESC description, HRESULT* result);

    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override;
    ULONG WINAPI AddRef() override;
    ULONG WINAPI Release() override;
    HRESULT WINAPI GetCaps(LPDSBCAPS caps) override;
    HRESULT WINAPI GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) override;
    HRESULT WINAPI GetFormat(LPWAVEFORMATEX format, DWORD sizeAllocated, LPDWORD sizeWritten) override;
    HRESULT WINAPI GetVolume(LONG* volume) override;
    HRESULT WINAPI GetPan(LONG* pan) override;
    HRESULT WINAPI GetFrequency(LPDWORD frequency) override;
    HRESULT WINAPI GetStatus(LPDWORD status) override;
    HRESULT WINAPI Initialize(IUnknown* directSound, LPCDSBUFFERDESC description) override;
    HRESULT WINAPI Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
                        DWORD flags) override;
    HRESULT WINAPI Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT WINAPI SetCurrentPosition(DWORD newPosition) override;
    HRESULT WINAPI SetFormat(LPCWAVEFORMATEX format) override;
    HRESULT WINAPI SetVolume(LONG volume) override;
    HRESULT WINAPI SetPan(LONG pan) override;
    HRESULT WINAPI SetFrequency(DWORD frequency) override;
    HRESULT WINAPI Stop() override;
    HRESULT WINAPI Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override;
    HRESULT WINAPI Restore() override;

    HRESULT setNotificationPositions(DWORD count, LPCDSBPOSITIONNOTIFY positions);

    // The mixer's work on this buffer, with the mixer locked: add `frames` output frames into the
    // accumulator, advance the play cursor, signal passed notifications, and leave the playing
    // list when a buffer that does not loop reaches its end.
    void mix(int32_t* accumulator, uint32_t frames);

private:
    friend class Mixer;

    class Notify : public IDirectSoundNotify {
    public:
        explicit Notify(SoundBuffer* owner) : owner_(owner) {}
        HRESULT WINAPI QueryInterface(REFIID iid, void** object) override { return owner_->QueryInterface(iid, object); }
        ULONG WINAPI AddRef() override { return owner_->AddRef(); }
        ULONG WINAPI Release() override { return owner_->Release(); }
        HRESULT WINAPI SetNotificationPositions(DWORD count, LPCDSBPOSITIONNOTIFY positions) override {
            return owner_->setNotificationPositions(count, positions);
        }

    private:
        SoundBuffer* owner_;
    };

    SoundBuffer(DWORD flags, const WAVEFORMATEX& format, uint8_t* data, DWORD bytes);
    ~SoundBuffer();

    // With the mixer locked.
    void updateGains();
    void updateStep();
    uint32_t currentFrame() const;
    void signalPassed(uint32_t startFrame, uint64_t travelledFrames);
    void signalStop();
    uint32_t segmentOfOffset(DWORD offset) const;
    void markWritten(DWORD offset, DWORD bytes);

    template <int Bits, int Channels>
    uint64_t mixFrames(int32_t* accumulator, uint32_t frames);

    std::atomic<ULONG> references_;
    Notify notify_;
    const bool primary_;
    const DWORD flags_;
    WAVEFORMATEX format_;
    uint8_t* data_;
    const DWORD bytes_;
    const uint32_t blockAlign_;
    const uint32_t frames_;

    // Guarded by the mixer lock.
    uint64_t position_ = 0;  // 32.32 frames
    uint64_t step_ = 0;      // 32.32 source frames per output frame
    int32_t gainLeft_ = 32768;
    int32_t gainRight_ = 32768;
    LONG volume_ = 0;
    LONG pan_ = 0;
    DWORD frequency_;
    bool playing_ = false;
    bool looping_ = false;
    bool linked_ = false;
    SoundBuffer* next_ = nullptr;
    SoundBuffer* previous_ = nullptr;
    DSBPOSITIONNOTIFY notifications_[mMAX_NOTIFICATIONS];  // sorted by offset
    DWORD notificationCount_ = 0;
    // Parts between notifications, when the last one sits at the buffer's end (a stream): bit i
    // set = part i was rewritten since it last played.
    bool trackParts_ = false;
    uint64_t writtenParts_ = 0;
};
