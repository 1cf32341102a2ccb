/*
 * Splits interleaved stereo into one side's samples and measures level, pitch and onset on them. A
 * test calls channel first and hands the result to the other functions, which keep no state.
 * Values stay in 16-bit units, so full scale is 32767, not 1.0.
 */
#pragma once
// Measurements on captured mixer output (interleaved stereo 16-bit) for the audio tests.
#include <cmath>
#include <cstdint>
#include <vector>

namespace SignalAnalysis {

// `which` is 0 for left and 1 for right; `first` and `count` are in frames. A range past the end
// is cut short, possibly to nothing.
inline std::vector<double> channel(const std::vector<int16_t>& stereo, int which, size_t first = 0,
                                   size_t count = SIZE_MAX) {
    std::vector<double> out;
    const size_t frames = stereo.size() / 2;
    for (size_t i = first; i < frames && out.size() < count; ++i) out.push_back(stereo[2 * i + which]);
    return out;
}

inline double rms(const std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (double s : samples) sum += s * s;
    return std::sqrt(sum / samples.size());
}

inline double peak(const std::vector<double>& samples) {
    double top = 0.0;
    for (double s : samples) top = std::fabs(s) > top ? std::fabs(s) : top;
    return top;
}

// Frequency from the rising zero crossings, interpolated between samples.
inline double frequency(const std::vector<double>& samples, double rate) {
    double firstCrossing = -1.0, lastCrossing = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0 && samples[i] >= 0.0) {
            // Samples of -100 and 300 at indexes 4 and 5 cross at 4 + 100 / 400 = 4.25.
            const double at = (i - 1) + (-samples[i - 1]) / (samples[i] - samples[i - 1]);
            if (firstCrossing < 0.0) firstCrossing = at;
            lastCrossing = at;
            ++crossings;
        }
    }
    // One period needs two crossings; silence therefore reports 0.
    if (crossings < 2) return 0.0;
    return (crossings - 1) * rate / (lastCrossing - firstCrossing);
}

// Index of the first sample whose magnitude exceeds `threshold`, or -1.
inline long firstAbove(const std::vector<double>& samples, double threshold) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold) return static_cast<long>(i);
    return -1;
}

}  // namespace SignalAnalysis
