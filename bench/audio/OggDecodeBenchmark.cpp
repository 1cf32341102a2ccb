// Ogg Vorbis decoding in multiples of real time: through the SoundCodecOgg plug-in (file input
// stream, stream bridge, decoder reads of one segment) against libvorbisfile called directly on
// the same file (the baseline).
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"
#include "Platform/DynamicLinkLibrary.h"
#include "Platform/FileInputStream.h"

namespace {

// 10 s of 44.1 kHz stereo music-like sound, encoded once per run.
const std::string& oggFile() {
    static std::string path = [] {
        const std::string wav = "/tmp/marlin-bench-music.wav", ogg = "/tmp/marlin-bench-music.ogg";
        const std::string command = "sox -n -r 44100 -c 2 -b 16 " + wav +
                                    " synth 10 sine 300-1200 sine 500 pinknoise vol 0.3 >/dev/null 2>&1 && oggenc -Q -q 4 -o " +
                                    ogg + " " + wav + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 ? ogg : std::string();
    }();
    return path;
}

constexpr uint64_t FILE_BYTES = 44100ull * 4 * 10;  // PCM bytes of one pass

// Seconds of sound decoded per second of CPU, from the PCM bytes really produced.
void reportRealTime(benchmark::State& state, uint64_t bytes) {
    state.counters["x_real_time"] = benchmark::Counter(bytes / 176400.0, benchmark::Counter::kIsRate);
}

void BM_OggDirectLibvorbisfile(benchmark::State& state) {
    if (oggFile().empty()) return state.SkipWithError("sox/oggenc missing");
    std::vector<char> block(65536);
    uint64_t decoded = 0;
    for (auto _ : state) {
        OggVorbis_File vorbis;
        ov_fopen(oggFile().c_str(), &vorbis);
        int section = 0;
        uint64_t total = 0;
        for (long n; (n = ov_read(&vorbis, block.data(), static_cast<int>(block.size()), 0, 2, 1, &section)) > 0;) total += n;
        ov_clear(&vorbis);
        decoded += total;
        benchmark::DoNotOptimize(total);
    }
    reportRealTime(state, decoded);
}

void BM_OggThroughPlugin(benchmark::State& state) {
    if (oggFile().empty()) return state.SkipWithError("sox/oggenc missing");
    DynamicLinkLibrary library;
    void* create = nullptr;
    void* destroy = nullptr;
    if (library.initialize("SoundCodecOgg.dll").fail(1) || library.getFunctionAddress(&create, "CreateInstance").fail(1) ||
        library.getFunctionAddress(&destroy, "DestroyInstance").fail(1))
        return state.SkipWithError("SoundCodecOgg not found next to the benchmark");
    uint64_t decoded = 0;
    for (auto _ : state) {
        auto* input = new FileInputStream;
        input->initialize(oggFile().c_str());
        SoundDecoder* decoder = reinterpret_cast<SoundDecoderCreateInstance>(create)();
        AudioSampleData data{};
        decoder->open(input, &data, 1.0f);  // a stream's segment
        uint64_t total = 0;
        // One pass of the file, as a stream's refills read it (the decoder itself loops).
        while (total < FILE_BYTES) total += static_cast<uint64_t>(decoder->read(&data));
        reinterpret_cast<SoundDecoderDestroyInstance>(destroy)(decoder);
        decoded += total;
        benchmark::DoNotOptimize(total);
    }
    reportRealTime(state, decoded);
}

}  // namespace

BENCHMARK(BM_OggDirectLibvorbisfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OggThroughPlugin)->Unit(benchmark::kMillisecond);
