/*
 * Stores PCM sound, converts it to the mixer's output rate and format, and reports progress
 * through events. Play links a buffer into the mixer's list; render then calls mix for each chunk,
 * which runs the mixFrames variant for the format, advances position_ and passes the distance
 * covered to signalPassed. The API methods take the mixer lock before they change play state,
 * while mix and the signal helpers run with it already held. Unlock records which parts of a
 * stream were refilled, and signalPassed counts an underrun when playback enters a part that was
 * not.
 */
#include "OS/DirectSound/SoundBuffer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "OS/DirectSound/MixKernels.h"
#include "OS/DirectSound/Mixer.h"
#include "OS/Win32/Synchronization.h"

namespace {

// One whole source frame in 32.32 fixed point. step_ has exactly this value when the buffer plays
// at the mixer's own rate.
constexpr uint64_t ONE_FRAME = uint64_t(1) << 32;

bool isPlayableFormat(const WAVEFORMATEX& format) {
    // The block size must agree with channels and bits, 4 bytes for 16-bit stereo, because cursors
    // are computed from nBlockAlign while the kernels index by channel count and sample size.
    return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX &&
           format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

// Q15 gain for an attenuation in hundredths of a decibel; the minimum is silence.
double attenuation(LONG hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= DSBVOLUME_MIN) return 0.0;
    // The divisor is 100 hundredths per decibel times 20 for amplitude: 0 gives 1.0 and -602 gives
    // about 0.5.
    return std::pow(10.0, hundredthsOfDecibel / 2000.0);
}

int32_t toQ15(double gain) {
    // 0.5 becomes 16384. The cap at 32768 keeps a 16-bit sample times a gain within 32 bits.
    const long value = std::lround(gain * 32768.0);
    return static_cast<int32_t>(value > 32768 ? 32768 : (value < 0 ? 0 : value));
}

}  // namespace

// Sets *result on each return and returns null when it reports an error. The new buffer carries
// one reference, which belongs to the caller.
SoundBuffer* SoundBuffer::create(LPCDSBUFFERDESC description, HRESULT* result) {
    if (!description || description->dwSize < sizeof(DSBUFFERDESC)) {
        *result = DSERR_INVALIDPARAM;
        return nullptr;
    }
    WAVEFORMATEX format{};
    // A primary buffer has no sample memory and is not put on the mixer's list; it starts out
    // reporting the mixer's output format.
    if (description->dwFlags & DSBCAPS_PRIMARYBUFFER) {
        if (description->lpwfxFormat || description->dwBufferBytes != 0) {
            *result = DSERR_INVALIDPARAM;
            return nullptr;
        }
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = DSOUND_MIX_CHANNELS;
        format.nSamplesPerSec = DSOUND_MIX_RATE;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 4;
        format.nAvgBytesPerSec = DSOUND_MIX_RATE * 4;
        *result = DS_OK;
        return new SoundBuffer(description->dwFlags, format, nullptr, 0);
    }
    if (!description->lpwfxFormat) {
        *result = DSERR_INVALIDPARAM;
        return nullptr;
    }
    format = *description->lpwfxFormat;
    // Only the fixed part of the format is copied, so no extra bytes follow it.
    format.cbSize = 0;
    if (!isPlayableFormat(format)) {
        *result = DSERR_BADFORMAT;
        return nullptr;
    }
    const DWORD bytes = description->dwBufferBytes;
    // At least one whole frame must fit: GetCurrentPosition and mixFrames compute frames_ - 1,
    // which would wrap around for an empty buffer.
    if (bytes < DSBSIZE_MIN || bytes > DSBSIZE_MAX || bytes < format.nBlockAlign) {
        *result = DSERR_INVALIDPARAM;
        return nullptr;
    }
    auto* data = static_cast<uint8_t*>(malloc(bytes));
    if (!data) {
        *result = DSERR_OUTOFMEMORY;
        return nullptr;
    }
    // 8-bit samples are unsigned and readFrame subtracts 128, so 0x80 is their zero level.
    memset(data, format.wBitsPerSample == 8 ? 0x80 : 0, bytes);  // silence
    *result = DS_OK;
    return new SoundBuffer(description->dwFlags, format, data, bytes);
}

// Takes ownership of data, which the destructor frees. A primary buffer passes null and 0 bytes,
// so its frames_ is 0.
SoundBuffer::SoundBuffer(DWORD flags, const WAVEFORMATEX& format, uint8_t* data, DWORD bytes)
    : references_(1),
      notify_(this),
      primary_((flags & DSBCAPS_PRIMARYBUFFER) != 0),
      flags_(flags),
      format_(format),
      data_(data),
      bytes_(bytes),
      blockAlign_(format.nBlockAlign),
      frames_(format.nBlockAlign ? bytes / format.nBlockAlign : 0),
      frequency_(format.nSamplesPerSec) {
    memset(notifications_, 0, sizeof(notifications_));
    updateStep();
    if (!primary_) {
        // The count of live buffers is shared with statistics, hence the lock. Primary buffers are
        // left out here and in Release alike.
        std::lock_guard<std::mutex> guard(Mixer::instance().lock());
        Mixer::instance().bufferCreated();
    }
}

SoundBuffer::~SoundBuffer() { free(data_); }

// ---- reference counting and interfaces --------------------------------------------------------

HRESULT WINAPI SoundBuffer::QueryInterface(REFIID iid, void** object) {
    if (!object) return DSERR_INVALIDPARAM;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectSoundBuffer) {
        *object = static_cast<IDirectSoundBuffer*>(this);
    } else if (iid == IID_IDirectSoundNotify && !primary_ && (flags_ & DSBCAPS_CTRLPOSITIONNOTIFY)) {
        *object = static_cast<IDirectSoundNotify*>(&notify_);
    } else {
        return DSERR_NOINTERFACE;
    }
    // notify_ is a member of the buffer, so the reference is taken on the buffer for either
    // interface.
    AddRef();
    return DS_OK;
}

ULONG WINAPI SoundBuffer::AddRef() { return ++references_; }

ULONG WINAPI SoundBuffer::Release() {
    const ULONG left = --references_;
    if (left == 0) {
        if (!primary_) {
            // After this the mixer no longer sees the buffer, nor signals its events.
            std::lock_guard<std::mutex> guard(Mixer::instance().lock());
            Mixer::instance().stopPlaying(this);
            Mixer::instance().bufferDestroyed();
        }
        // The mixer lock has been released by now. Deleting without it is possible because the
        // buffer is off the list and render can no longer reach it.
        delete this;
    }
    return left;
}

HRESULT WINAPI SoundBuffer::GetCaps(LPDSBCAPS caps) {
    if (!caps || caps->dwSize < sizeof(DSBCAPS)) return DSERR_INVALIDPARAM;
    caps->dwFlags = flags_ | (primary_ ? 0 : DSBCAPS_LOCSOFTWARE);
    caps->dwBufferBytes = bytes_;
    caps->dwUnlockTransferRate = 0;
    caps->dwPlayCpuOverhead = 0;
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::Initialize(IUnknown*, LPCDSBUFFERDESC) { return DSERR_ALREADYINITIALIZED; }

HRESULT WINAPI SoundBuffer::Restore() { return DS_OK; }  // a software buffer is never lost

// ---- format, volume, pan, frequency -----------------------------------------------------------

HRESULT WINAPI SoundBuffer::GetFormat(LPWAVEFORMATEX format, DWORD sizeAllocated, LPDWORD sizeWritten) {
    // A null format together with sizeWritten is a plain size query.
    if (!format && !sizeWritten) return DSERR_INVALIDPARAM;
    if (format) {
        if (sizeAllocated < sizeof(WAVEFORMATEX)) return DSERR_INVALIDPARAM;
        std::lock_guard<std::mutex> guard(Mixer::instance().lock());
        *format = format_;
    }
    if (sizeWritten) *sizeWritten = sizeof(WAVEFORMATEX);
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::SetFormat(LPCWAVEFORMATEX format) {
    // Only the primary buffer's format can change. The mixer's own output stays 44 100 Hz stereo
    // 16-bit: every secondary buffer is converted to it, so the setting is only reported back.
    if (!primary_) return DSERR_INVALIDCALL;
    if (!format || !isPlayableFormat(*format)) return DSERR_BADFORMAT;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    format_ = *format;
    format_.cbSize = 0;
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::GetVolume(LONG* volume) {
    if (!volume) return DSERR_INVALIDPARAM;
    // flags_ is fixed at creation, so a control that was not requested then stays unavailable. Pan
    // and frequency follow the same rule.
    if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    *volume = volume_;
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::SetVolume(LONG volume) {
    if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    volume_ = volume;
    // The gains are computed here, under the lock, so that mixing needs no pow calls and a chunk
    // does not see one channel updated without the other.
    updateGains();
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::GetPan(LONG* pan) {
    if (!pan) return DSERR_INVALIDPARAM;
    if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    *pan = pan_;
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::SetPan(LONG pan) {
    if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    pan_ = pan;
    updateGains();
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::GetFrequency(LPDWORD frequency) {
    if (!frequency) return DSERR_INVALIDPARAM;
    if (!(flags_ & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    *frequency = frequency_;
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::SetFrequency(DWORD frequency) {
    if (!(flags_ & DSBCAPS_CTRLFREQUENCY) || primary_) return DSERR_CONTROLUNAVAIL;
    // format_ can be read before the lock is taken because only SetFormat changes it, and only on
    // primary buffers, which were refused above.
    if (frequency == 0) frequency = format_.nSamplesPerSec;  // DSBFREQUENCY_ORIGINAL
    if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    frequency_ = frequency;
    updateStep();
    return DS_OK;
}

void SoundBuffer::updateGains() {
    const double gain = attenuation(volume_);
    double left = gain;
    double right = gain;
    // Pan attenuates the other side only: negative pan lowers the right channel.
    if (pan_ > 0) left *= attenuation(-pan_);
    if (pan_ < 0) right *= attenuation(pan_);
    gainLeft_ = toQ15(left);
    gainRight_ = toQ15(right);
}

// Source frames per output frame in 32.32 fixed point, rounded down: 22050 Hz gives exactly half a
// frame, and 44100 Hz gives ONE_FRAME, which allows mixing without interpolation.
void SoundBuffer::updateStep() { step_ = (uint64_t(frequency_) << 32) / DSOUND_MIX_RATE; }

// ---- play state and cursors -------------------------------------------------------------------

uint32_t SoundBuffer::currentFrame() const {
    // Between two mix calls position_ may stand at or beyond the end, since mixFrames wraps only
    // when it needs the next frame. With 100 frames, position 100 reads as frame 0.
    const uint64_t index = position_ >> 32;
    if (index < frames_) return static_cast<uint32_t>(index);
    return looping_ && frames_ ? static_cast<uint32_t>(index % frames_) : 0;
}

HRESULT WINAPI SoundBuffer::GetStatus(LPDWORD status) {
    if (!status) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    *status = playing_ ? (DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0)) : 0;
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) {
    // A primary buffer has bytes_ 0, so it must not reach the modulo below.
    if (primary_) {
        if (playCursor) *playCursor = 0;
        if (writeCursor) *writeCursor = 0;
        return DS_OK;
    }
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    const DWORD play = currentFrame() * blockAlign_;
    if (playCursor) *playCursor = play;
    // The lead is rounded up to whole source frames: at 48000 Hz, 1024 output frames use 1114.6
    // source frames, so the lead is 1115.
    if (writeCursor) {
        // The mixer has taken about one device period ahead of the play cursor.
        uint64_t lead = (uint64_t(Mixer::mDEVICE_FRAMES) * frequency_ + DSOUND_MIX_RATE - 1) / DSOUND_MIX_RATE;
        // In a buffer shorter than the lead, the write cursor stays one frame behind the play
        // cursor instead of lapping it.
        if (lead >= frames_) lead = frames_ - 1;
        *writeCursor = static_cast<DWORD>((play + lead * blockAlign_) % bytes_);
    }
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::SetCurrentPosition(DWORD newPosition) {
    if (primary_) return DSERR_INVALIDCALL;
    if (newPosition >= bytes_) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    // The offset is rounded down to a whole frame, so byte 10 with 4-byte frames becomes frame 2.
    // The fraction is cleared too.
    position_ = uint64_t(newPosition / blockAlign_) << 32;
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
    if (reserved != 0 || priority != 0) return DSERR_INVALIDPARAM;
    // The mixer's output does not depend on the primary buffer, so playing or stopping it succeeds
    // without effect.
    if (primary_) return DS_OK;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    // On a buffer that is already playing, only the looping mode changes; the position and the
    // list stay as they are.
    looping_ = (flags & DSBPLAY_LOOPING) != 0;
    if (!playing_) {
        playing_ = true;
        // The part being entered counts as played from now on.
        if (trackParts_) writtenParts_ &= ~(uint64_t(1) << segmentOfOffset(currentFrame() * blockAlign_));
        Mixer::instance().startPlaying(this);
    }
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::Stop() {
    if (primary_) return DS_OK;
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    // Stop events are signalled only if the buffer was really playing, so a second Stop is silent.
    // position_ is kept, and a later Play goes on from there.
    if (playing_) {
        playing_ = false;
        Mixer::instance().stopPlaying(this);
        signalStop();
    }
    return DS_OK;
}

// ---- lock and unlock --------------------------------------------------------------------------

HRESULT WINAPI SoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2,
                                 LPDWORD bytes2, DWORD flags) {
    if (primary_ || !part1 || !bytes1) return primary_ ? DSERR_INVALIDCALL : DSERR_INVALIDPARAM;
    if (flags & DSBLOCK_FROMWRITECURSOR) {
        DWORD write = 0;
        // GetCurrentPosition takes the mixer lock itself, so this method must not hold it here.
        GetCurrentPosition(nullptr, &write);
        offset = write;
    }
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = bytes_;
    if (offset >= bytes_ || bytes == 0 || bytes > bytes_) return DSERR_INVALIDPARAM;
    // A range that runs past the end is split in two: in a 1000-byte buffer, offset 800 with 300
    // bytes gives 200 bytes there and 100 at the start.
    const DWORD first = bytes < bytes_ - offset ? bytes : bytes_ - offset;
    *part1 = data_ + offset;
    *bytes1 = first;
    if (part2) *part2 = first < bytes ? data_ : nullptr;
    // A caller that passes no part2 is told 0 and can see from bytes1 that it got less than it
    // asked for.
    if (bytes2) *bytes2 = part2 && first < bytes ? bytes - first : 0;
    return DS_OK;
}

HRESULT WINAPI SoundBuffer::Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) {
    if (primary_) return DSERR_INVALIDCALL;
    auto inside = [this](LPVOID pointer, DWORD bytes) {
        const auto* start = static_cast<const uint8_t*>(pointer);
        // The order of the tests matters: the subtraction is reached only when start lies in the
        // buffer, so the unsigned remainder cannot wrap.
        return start >= data_ && start <= data_ + bytes_ && bytes <= bytes_ - DWORD(start - data_);
    };
    if (!part1 || !inside(part1, bytes1) || (part2 && !inside(part2, bytes2))) return DSERR_INVALIDPARAM;
    // Taking the mixer lock also publishes the written bytes to the mixer's thread.
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    if (trackParts_) {
        markWritten(static_cast<DWORD>(static_cast<uint8_t*>(part1) - data_), bytes1);
        if (part2) markWritten(static_cast<DWORD>(static_cast<uint8_t*>(part2) - data_), bytes2);
    }
    return DS_OK;
}

// ---- notifications ----------------------------------------------------------------------------

HRESULT SoundBuffer::setNotificationPositions(DWORD count, LPCDSBPOSITIONNOTIFY positions) {
    // Each position also owns a bit in the 64-bit writtenParts_, so mMAX_NOTIFICATIONS must not
    // exceed 64.
    if (count > mMAX_NOTIFICATIONS || (count > 0 && !positions)) return DSERR_INVALIDPARAM;
    // The whole list is checked before anything changes, so a rejected call leaves the previous
    // positions in force.
    for (DWORD i = 0; i < count; ++i) {
        if (positions[i].dwOffset != DSBPN_OFFSETSTOP && positions[i].dwOffset >= bytes_) return DSERR_INVALIDPARAM;
        if (!positions[i].hEventNotify) return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::mutex> guard(Mixer::instance().lock());
    // The mixer walks this list while the buffer plays, and the part bits are tied to its order,
    // so it can be replaced only when stopped.
    if (playing_) return DSERR_INVALIDCALL;
    // Insertion sort by offset: the list is short and set once per play.
    notificationCount_ = 0;
    for (DWORD i = 0; i < count; ++i) {
        DWORD at = notificationCount_++;
        while (at > 0 && notifications_[at - 1].dwOffset > positions[i].dwOffset) {
            notifications_[at] = notifications_[at - 1];
            --at;
        }
        notifications_[at] = positions[i];
    }
    // When the last position is the buffer's last byte, the positions divide the whole buffer into
    // parts: in 4000 bytes, 1999 and 3999 give 0..1999 and 2000..3999. DSBPN_OFFSETSTOP is the
    // largest DWORD and sorts last, so a list containing it is not tracked.
    trackParts_ = count > 0 && notifications_[count - 1].dwOffset == bytes_ - 1;
    writtenParts_ = 0;
    return DS_OK;
}

uint32_t SoundBuffer::segmentOfOffset(DWORD offset) const {
    // Finds the first part whose end is not before the offset. With ends 1999 and 3999, byte 1999
    // is in part 0 and byte 2000 in part 1.
    uint32_t part = 0;
    while (part < notificationCount_ && notifications_[part].dwOffset < offset) ++part;
    return part < notificationCount_ ? part : 0;
}

// Sets the bit of each part that this one range covers completely. With parts of 2000 bytes,
// writing 0..1999 marks part 0, but two separate writes of 1000 bytes mark nothing.
void SoundBuffer::markWritten(DWORD offset, DWORD bytes) {
    const uint64_t end = uint64_t(offset) + bytes;
    for (DWORD part = 0; part < notificationCount_; ++part) {
        const DWORD first = part == 0 ? 0 : notifications_[part - 1].dwOffset + 1;
        const DWORD last = notifications_[part].dwOffset;
        if (offset <= first && end >= uint64_t(last) + 1) writtenParts_ |= uint64_t(1) << part;
    }
}

// Signals the positions inside the bytes just played, wrapping at the end. In 4000 bytes, starting
// at 3600 and travelling 800, offset 3999 is 399 away and 199 is 599 away, so both are signalled;
// 1999 is 2399 away and is not.
void SoundBuffer::signalPassed(uint32_t startFrame, uint64_t travelledFrames) {
    const uint64_t start = uint64_t(startFrame) * blockAlign_;
    const uint64_t travelled = travelledFrames * blockAlign_;
    for (DWORD i = 0; i < notificationCount_; ++i) {
        const DWORD offset = notifications_[i].dwOffset;
        if (offset == DSBPN_OFFSETSTOP) continue;
        const uint64_t distance = offset >= start ? offset - start : offset + bytes_ - start;
        // A full lap or more passes every position, but each event is still set just once per
        // call.
        if (travelled < bytes_ && distance >= travelled) continue;
        SetEvent(notifications_[i].hEventNotify);
        if (trackParts_) {
            // Passing the end of part i enters the next one, which must have been rewritten.
            const uint64_t next = uint64_t(1) << ((i + 1) % notificationCount_);
            if (!(writtenParts_ & next)) Mixer::instance().countUnderrun();
            // The feeder has to write the part again before the next lap. The parts form a ring:
            // of two, passing the end of part 1 enters part 0.
            writtenParts_ &= ~next;
        }
    }
}

// Runs under the mixer lock, from Stop and from mix at the natural end. Release takes a buffer off
// the list without these events.
void SoundBuffer::signalStop() {
    for (DWORD i = 0; i < notificationCount_; ++i)
        if (notifications_[i].dwOffset == DSBPN_OFFSETSTOP) SetEvent(notifications_[i].hEventNotify);
}

// ---- mixing -----------------------------------------------------------------------------------

template <int Bits, int Channels>
uint64_t SoundBuffer::mixFrames(int32_t* accumulator, uint32_t frames) {
    uint64_t travelled = 0;
    uint32_t done = 0;
    // A silent buffer skips the kernels but still advances, so its cursor and notifications keep
    // time.
    const bool silent = gainLeft_ == 0 && gainRight_ == 0;
    // Each pass handles one run of frames that a single kernel can mix, then looks at the position
    // again. A looping buffer shorter than the chunk goes round several times.
    while (done < frames) {
        const uint32_t index = static_cast<uint32_t>(position_ >> 32);
        if (index >= frames_) {
            // Leaving early keeps the rest of the accumulator as the other buffers left it. If the
            // last frame falls exactly on the end of a chunk, the stop is noticed in the next one.
            if (!looping_) {
                playing_ = false;
                break;
            }
            // Subtracting the length keeps the overshoot: in 100 frames, position 100.5 becomes
            // 0.5. The loop tests again because a large step can overshoot a tiny buffer by more
            // than one length.
            position_ -= uint64_t(frames_) << 32;
            continue;
        }
        const uint32_t remaining = frames - done;
        int32_t* out = accumulator + 2 * done;
        uint32_t count;
        // Direct mixing needs both the same rate and a whole-frame position; a fraction left over
        // from an earlier frequency still needs interpolation.
        if (step_ == ONE_FRAME && (position_ & 0xFFFFFFFFu) == 0) {
            count = frames_ - index < remaining ? frames_ - index : remaining;
            if (!silent) MixKernels::mixDirect<Bits, Channels>(out, data_, index, count, gainLeft_, gainRight_);
            position_ += uint64_t(count) << 32;
        } else {
            // mixResampled reads frame index + 1, so it may be used only for positions before the
            // last frame.
            const uint64_t last = uint64_t(frames_ - 1) << 32;
            if (position_ < last) {
                // Rounded up, this is the number of steps that begin before the last frame: from 0
                // with last at 9 and a step of 2, the positions 0, 2, 4, 6 and 8 make 5. step_ is
                // not 0 because frequencies below DSBFREQUENCY_MIN are refused.
                const uint64_t reachable = (last - position_ + step_ - 1) / step_;
                count = reachable < remaining ? static_cast<uint32_t>(reachable) : remaining;
                if (silent)
                    position_ += uint64_t(count) * step_;
                else
                    position_ = MixKernels::mixResampled<Bits, Channels>(out, data_, position_, step_, count,
                                                                       gainLeft_, gainRight_);
            } else {
                // The last frame interpolates towards the first (looping) or holds.
                count = 1;
                if (!silent)
                    MixKernels::mixOne<Bits, Channels>(out, data_, index, looping_ ? 0 : index, position_, gainLeft_,
                                                       gainRight_);
                // At low rates several output frames fall on the last source frame; with a step of
                // one half this branch runs twice.
                position_ += step_;
            }
        }
        // Counts whole source frames moved. The wrap happens before index is read again, so it
        // does not disturb the sum.
        travelled += (position_ >> 32) - index;
        done += count;
    }
    return travelled;
}

void SoundBuffer::mix(int32_t* accumulator, uint32_t frames) {
    // Must be read before mixFrames moves position_, as signalPassed measures from here.
    const uint32_t startFrame = currentFrame();
    uint64_t travelled;
    // Depth and channel count are chosen once per chunk as template arguments, which keeps these
    // tests out of the loop over samples.
    if (format_.wBitsPerSample == 16)
        travelled = format_.nChannels == 2 ? mixFrames<16, 2>(accumulator, frames) : mixFrames<16, 1>(accumulator, frames);
    else
        travelled = format_.nChannels == 2 ? mixFrames<8, 2>(accumulator, frames) : mixFrames<8, 1>(accumulator, frames);
    // Position events go out before the stop events, and before position_ is reset.
    if (notificationCount_) signalPassed(startFrame, travelled);
    // playing_ can be false here only because mixFrames ran out of data: Stop needs the lock that
    // render holds, and it unlinks the buffer itself.
    if (!playing_) {
        // A buffer that does not loop ends at its last frame and starts over from 0 next time.
        Mixer::instance().stopPlaying(this);
        position_ = 0;
        signalStop();
    }
}
