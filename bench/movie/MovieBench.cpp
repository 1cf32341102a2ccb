// Movie playback costs for a 640 x 480 movie at 30 frames per second (the build's
// movies/test/bench640.avi), on SDL's offscreen display with the software renderer:
//   BM_DecodePicture     decoding one picture and converting it to 32-bit rows (playback thread)
//   BM_UploadPicture     uploading one picture into the streaming texture (main thread)
//   BM_CopyPicture       baseline: a plain copy of the same bytes
//   BM_MainThreadFrame   the video texture's update() in a 60 Hz frame loop while the movie
//                        plays: what the main thread spends on the movie per frame
// "core_share" is the time per picture times 30: the share of one core that 30 pictures a
// second cost. Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bin/movie_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "OS/Win32/User32.h"
#include "Pictor/PictorDevice.h"
#include "Pictor/PictorPlatformInfo.h"
#include "Pictor/PictorRenderer.h"
#include "Pictor/PictorSettings.h"
#include "Pictor/PictorVideoTexture.h"
#include "Pictor/Video/MovieFile.h"
#include "support/TestWindow.h"

namespace {

const char* const MOVIE = MARLIN_MOVIE_DIR "/test/bench640.avi";
const int WIDTH = 640, HEIGHT = 480;


// A renderer with its display open, for the benchmarks that need one.
struct Display {
    PictorRenderer* renderer = new PictorRenderer();
    PictorPlatformInfo* info = new PictorPlatformInfo();
    PictorSettings* settings = nullptr;
    bool open = false;
    Display() {
        info->setCreateWindowCallback(createTestWindow);
        info->setDestroyWindowCallback(destroyTestWindow);
        settings = new PictorSettings(renderer);
        settings->setWidth(1024);
        settings->setHeight(768);
        settings->setDepth(32);
        settings->setFullscreen(0);
        settings->setVsync(0);
        open = renderer->initialize(info);
        renderer->applyFeatures(settings);
        open = open && renderer->openDisplay(info);
    }
    ~Display() {
        renderer->closeDisplay(info);
        settings->release();
        info->release();
        renderer->release();
    }
};

void setCoreShare(benchmark::State& state) {
    state.counters["core_share"] =
        benchmark::Counter((double)state.iterations() / 30.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DecodePicture(benchmark::State& state) {
    MovieFile file;
    if (!file.open(MOVIE)) {
        state.SkipWithError("bench640.avi did not open");
        return;
    }
    MoviePicture picture;
    std::vector<int16_t> sound;
    for (auto _ : state) {
        for (;;) {
            sound.clear();
            MovieFile::Step step = file.step(&sound);
            if (step == MovieFile::STEP_PICTURE)
                break;
            if (step == MovieFile::STEP_END)
                file.rewind();
        }
        file.takePicture(&picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    setCoreShare(state);
}
BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMillisecond);

void BM_UploadPicture(benchmark::State& state) {
    Display display;
    std::unique_ptr<PictorDeviceTexture> texture(
        display.open ? display.renderer->device()->createTexture(WIDTH, HEIGHT, true) : nullptr);
    if (texture == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<uint8_t> pixels((size_t)WIDTH * HEIGHT * 4, 0x80);
    for (auto _ : state)
        texture->upload(pixels.data(), WIDTH * 4);
    texture.reset();
    setCoreShare(state);
}
BENCHMARK(BM_UploadPicture)->Unit(benchmark::kMillisecond);

void BM_CopyPicture(benchmark::State& state) {
    std::vector<uint8_t> from((size_t)WIDTH * HEIGHT * 4, 0x80), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    setCoreShare(state);
}
BENCHMARK(BM_CopyPicture)->Unit(benchmark::kMillisecond);

// One iteration is one 60 Hz frame; only update() (with the upload of a new picture) is timed.
void BM_MainThreadFrame(benchmark::State& state) {
    Display display;
    PictorVideoTexture* video = display.open ? new PictorVideoTexture(display.renderer) : nullptr;
    if (video == nullptr || !video->open(MOVIE) || !video->play()) {
        state.SkipWithError("the movie did not play");
        return;
    }
    video->setLooping(true);
    video->deviceTexture();  // the texture exists, as when the GUI has drawn it once
    auto next = std::chrono::steady_clock::now();
    double longest = 0.0;
    for (auto _ : state) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        auto start = std::chrono::steady_clock::now();
        video->update();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        longest = seconds > longest ? seconds : longest;
        state.SetIterationTime(seconds);
    }
    state.counters["longest_ms"] = longest * 1000.0;
    video->release();
}
BENCHMARK(BM_MainThreadFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
