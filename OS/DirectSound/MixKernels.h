#pragma once
// The inner loops of the mixer: add `count` output frames of one buffer into the 32-bit stereo
// accumulator. Gains are Q15 (32768 = unity). Positions are 32.32 fixed-point frame indexes.
// Private to the DirectSound library.
#include <cstdint>

namespace MixKernels {

// One source frame as two 16-bit-range values (mono feeds both channels).
template <int Bits, int Channels>
inline void readFrame(const uint8_t* data, uint32_t index, int32_t& left, int32_t& right) {
    if (Bits == 8) {
        const uint8_t* frame = data + index * Channels;
        left = (static_cast<int32_t>(frame[0]) - 128) * 256;
        right = Channels == 2 ? (static_cast<int32_t>(frame[1]) - 128) * 256 : left;
    } else {
        const int16_t* frame = reinterpret_cast<const int16_t*>(data) + index * Channels;
        left = frame[0];
        right = Channels == 2 ? frame[1] : left;
    }
}

// Source and output run at the same rate: frames `first` .. `first + count - 1`.
template <int Bits, int Channels>
inline void mixDirect(int32_t* accumulator, const uint8_t* data, uint32_t first, uint32_t count,
                      int32_t gainLeft, int32_t gainRight) {
    for (uint32_t i = 0; i < count; ++i) {
        int32_t left, right;
        readFrame<Bits, Channels>(data, first + i, left, right);
        accumulator[2 * i] += (left * gainLeft) >> 15;
        accumulator[2 * i + 1] += (right * gainRight) >> 15;
    }
}

// Linear interpolation between frame i and i + 1; the caller guarantees i + 1 is inside the
// buffer for all `count` frames. Returns the advanced position.
template <int Bits, int Channels>
inline uint64_t mixResampled(int32_t* accumulator, const uint8_t* data, uint64_t position, uint64_t step,
                             uint32_t count, int32_t gainLeft, int32_t gainRight) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t index = static_cast<uint32_t>(position >> 32);
        const int32_t fraction = static_cast<int32_t>((position >> 17) & 0x7FFF);
        int32_t left0, right0, left1, right1;
        readFrame<Bits, Channels>(data, index, left0, right0);
        readFrame<Bits, Channels>(data, index + 1, left1, right1);
        const int32_t left = left0 + (((left1 - left0) * fraction) >> 15);
        const int32_t right = right0 + (((right1 - right0) * fraction) >> 15);
        accumulator[2 * i] += (left * gainLeft) >> 15;
        accumulator[2 * i + 1] += (right * gainRight) >> 15;
        position += step;
    }
    return position;
}

// One frame between `index` and an explicit next frame (the wrap to the start, or the last frame
// held at the end of a buffer that does not loop).
template <int Bits, int Channels>
inline void mixOne(int32_t* accumulator, const uint8_t* data, uint32_t index, uint32_t next, uint64_t position,
                   int32_t gainLeft, int32_t gainRight) {
    const int32_t fraction = static_cast<int32_t>((position >> 17) & 0x7FFF);
    int32_t left0, right0, left1, right1;
    readFrame<Bits, Channels>(data, index, left0, right0);
    readFrame<Bits, Channels>(data, next, left1, right1);
    accumulator[0] += ((left0 + (((left1 - left0) * fraction) >> 15)) * gainLeft) >> 15;
    accumulator[1] += ((right0 + (((right1 - right0) * fraction) >> 15)) * gainRight) >> 15;
}

}  // namespace MixKernels
