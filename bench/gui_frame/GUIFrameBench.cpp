// CPU cost of one GUI frame, through a renderer that records nothing, so the figures are the GUI
// library's own. Cases (all in one run, against the baseline of the same run):
//
//   BM_Baseline_120DrawerDraws        the draw calls alone: 120 filled drawers drawn, as the 40
//                                     generics' material, frame and caption drawers are
//   BM_MenuFrame_Steady               40 generics, nothing changes
//   BM_MenuFrame_TenCaptionsChanging  the same with 10 PARAMS captions changing every frame
//   BM_LogFrame_20Rows                one text window of 20 rows from a data source; per_row is
//                                     the cost of one row (text windows rebuild every frame)
//
// Each case also reports heap allocations per frame from the base library's counters.
//
// For instruction counts, run one case for a number of frames without Google Benchmark and
// compare two frame counts under callgrind (start-up cancels out):
//   valgrind --tool=callgrind gui_frame_bench --case=steady --frames=200
//   valgrind --tool=callgrind gui_frame_bench --case=steady --frames=1200
//   instructions per frame = (Ir(1200) - Ir(200)) / 1000
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "GUI/Drawing/GUIDrawer.h"
#include "GUI/Drawing/GUIQuad.h"
#include "Platform/Memory.h"

namespace {

BenchScene* scene = nullptr;

BenchScene& theScene() {
    if (!scene) scene = new BenchScene();
    return *scene;
}

// The draw calls a steady menu frame cannot avoid: one per filled drawer.
struct DrawerSet {
    DrawerSet() {
        const char* materials[3] = {"mat_button", "mat_frame", "mat_text"};
        for (int i = 0; i < 3 * BenchScene::kGenerics; ++i) {
            drawers.push_back(newTagged<GUIDrawer>("GUI::New"));
            drawers.back()->setMaterial(materials[i % 3]);
            GUIQuad quad;
            quad.screen.set(0, 0, 10, 10);
            drawers.back()->addQuad(&quad);
            drawers.back()->draw();
        }
    }
    ~DrawerSet() {
        for (GUIDrawer* drawer : drawers) deleteTagged(drawer);
    }
    std::vector<GUIDrawer*> drawers;
};

void reportAllocations(benchmark::State& state, const MemoryCounters& before) {
    const MemoryCounters after = memoryTotalCounters();
    state.counters["heap_allocs_per_frame"] =
        static_cast<double>(after.allocations - before.allocations) / static_cast<double>(state.iterations());
}

void BM_Baseline_120DrawerDraws(benchmark::State& state) {
    theScene();
    DrawerSet set;
    const MemoryCounters before = memoryTotalCounters();
    for (auto _ : state)
        for (GUIDrawer* drawer : set.drawers) drawer->draw();
    reportAllocations(state, before);
}
BENCHMARK(BM_Baseline_120DrawerDraws);

void BM_MenuFrame_Steady(benchmark::State& state) {
    BenchScene& s = theScene();
    s.renderMenuFrame();
    s.renderMenuFrame();
    const MemoryCounters before = memoryTotalCounters();
    for (auto _ : state) s.renderMenuFrame();
    reportAllocations(state, before);
}
BENCHMARK(BM_MenuFrame_Steady);

void BM_MenuFrame_TenCaptionsChanging(benchmark::State& state) {
    BenchScene& s = theScene();
    int frame = 0;
    s.changeCaptions(frame++);
    s.renderMenuFrame();
    const MemoryCounters before = memoryTotalCounters();
    for (auto _ : state) {
        s.changeCaptions(frame++);
        s.renderMenuFrame();
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_MenuFrame_TenCaptionsChanging);

void BM_LogFrame_20Rows(benchmark::State& state) {
    BenchScene& s = theScene();
    s.renderLogFrame();
    s.renderLogFrame();
    if (s.logRowsShown() != BenchScene::kLogRows) state.SkipWithError("the log does not show 20 rows");
    const MemoryCounters before = memoryTotalCounters();
    for (auto _ : state) s.renderLogFrame();
    reportAllocations(state, before);
    state.counters["per_row"] = benchmark::Counter(BenchScene::kLogRows,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_LogFrame_20Rows);

// --case=<baseline|steady|captions|log> --frames=N: N frames of one case, for callgrind.
int runFrames(const char* which, int frames) {
    BenchScene& s = theScene();
    const MemoryCounters before = memoryTotalCounters();
    if (strcmp(which, "baseline") == 0) {
        DrawerSet set;
        for (int f = 0; f < frames; ++f)
            for (GUIDrawer* drawer : set.drawers) drawer->draw();
    } else if (strcmp(which, "steady") == 0) {
        for (int f = 0; f < frames; ++f) s.renderMenuFrame();
    } else if (strcmp(which, "captions") == 0) {
        for (int f = 0; f < frames; ++f) {
            s.changeCaptions(f);
            s.renderMenuFrame();
        }
    } else if (strcmp(which, "log") == 0) {
        for (int f = 0; f < frames; ++f) s.renderLogFrame();
    } else {
        fprintf(stderr, "unknown case %s\n", which);
        return 2;
    }
    const MemoryCounters after = memoryTotalCounters();
    printf("%s: %d frames, %llu heap allocations, %d draw calls\n", which, frames,
           static_cast<unsigned long long>(after.allocations - before.allocations), s.drawCalls());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* which = nullptr;
    int frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "--case=", 7) == 0) which = argv[i] + 7;
        if (strncmp(argv[i], "--frames=", 9) == 0) frames = atoi(argv[i] + 9);
    }
    int result = 0;
    if (which && frames >= 0) {
        result = runFrames(which, frames);
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    delete scene;
    return result;
}
