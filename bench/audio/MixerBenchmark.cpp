// The mixer's CPU per second of output (44 100 stereo frames per iteration), against a baseline
// that only adds voices already in the device format into an accumulator and clips, the work of
// a plain mixing library.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/audio/MixVoices.h"

namespace {

constexpr uint32_t SECOND = 44100;
constexpr uint32_t CHUNK = 1024;

void report(benchmark::State& state, int voices) {
    // Percent of one core = CPU seconds per second of output x 100.
    state.counters["core_percent"] =
        benchmark::Counter(state.iterations() / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = voices;
}

void BM_Mixer(benchmark::State& state, bool resampled) {
    MixVoices voices(static_cast<int>(state.range(0)), resampled);
    std::vector<int16_t> out(CHUNK * 2);
    for (auto _ : state) {
        for (uint32_t done = 0; done < SECOND; done += CHUNK) DirectSoundMixerRender(out.data(), CHUNK);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, voices.count());
}

void BM_MixerDeviceFormat(benchmark::State& state) { BM_Mixer(state, false); }
void BM_MixerResampledVolumePan(benchmark::State& state) { BM_Mixer(state, true); }

// Baseline: add N looping 16-bit stereo voices into a 32-bit accumulator, clip to 16 bits.
void BM_BaselinePlainAdd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::vector<int16_t>> sources(count, std::vector<int16_t>(SECOND));
    for (int v = 0; v < count; ++v)
        for (size_t i = 0; i < sources[v].size(); ++i) sources[v][i] = static_cast<int16_t>((i * (v + 3)) & 0x3FF);
    std::vector<size_t> positions(count, 0);
    std::vector<int32_t> accumulator(CHUNK * 2);
    std::vector<int16_t> out(CHUNK * 2);
    for (auto _ : state) {
        for (uint32_t done = 0; done < SECOND; done += CHUNK) {
            std::fill(accumulator.begin(), accumulator.end(), 0);
            for (int v = 0; v < count; ++v) {
                const std::vector<int16_t>& source = sources[v];
                size_t at = positions[v];
                for (uint32_t i = 0; i < CHUNK * 2; ++i) {
                    accumulator[i] += source[at];
                    if (++at == source.size()) at = 0;
                }
                positions[v] = at;
            }
            for (uint32_t i = 0; i < CHUNK * 2; ++i) {
                const int32_t value = accumulator[i];
                out[i] = static_cast<int16_t>(value > 32767 ? 32767 : value < -32768 ? -32768 : value);
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    report(state, count);
}

}  // namespace

BENCHMARK(BM_BaselinePlainAdd)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixerDeviceFormat)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixerResampledVolumePan)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
