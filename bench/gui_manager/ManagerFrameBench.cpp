// Dialog manager benchmarks. Each measurement has a baseline in the same run:
//
//   BM_ManagerFrame               three dialogs shown; per frame a key pressed and released, a
//                                 mouse move and renderFrame, all through GUIManagerAPI
//   BM_DirectFrame  (baseline)    the same three GUIs given the same events and frames directly
//   BM_RouteKeyThroughThreeDialogs  Enter through two dialogs that pass it on to the back one,
//                                 whose input map runs GUI_ACTION_SET_VARIABLE
//   BM_RunActionCallDirectly (baseline)  the same action call run on the back GUI directly
//   BM_OpenMenu40FromCold         openDialog of a 40-generic menu using every attribute kind,
//                                 read through the fake engine's file service (then destroyed)
//   BM_TokenizeMenu40 (baseline)  the same file loaded and only tokenized
//
// The counter allocs_per_frame counts base-library allocations (every GUI allocation goes
// through it) per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "GUI/Actions/BuiltIn/GUISoundPlayer.h"
#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "Interfaces/GUIManagerAPI.h"
#include "ManagerScene.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {

void silent(const char*) {}

ManagerScene& scene() {
    static ManagerScene* instance = [] {
        GUISetSoundFunction(&silent);
        return new ManagerScene();
    }();
    return *instance;
}

void BM_ManagerFrame(benchmark::State& state) {
    ManagerScene& s = scene();
    int frame = 0;
    const uint64_t before = memoryTotalCounters().allocations;
    for (auto _ : state) s.frame(frame++);
    const uint64_t allocations = memoryTotalCounters().allocations - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ManagerFrame);

void BM_DirectFrame(benchmark::State& state) {
    ManagerScene& s = scene();
    GUI* guis[3] = {s.gui(2), s.gui(1), s.gui(0)};  // front to back
    int frame = 0;
    const uint64_t before = memoryTotalCounters().allocations;
    for (auto _ : state) {
        const int code = (frame & 1) ? 11 : 12;
        for (GUI* gui : guis) gui->processInput(code);
        for (GUI* gui : guis) gui->ProcessMouseMove((frame & 1) ? 450 : 530, 60);
        FakeEngine::advanceTime(16);
        for (int i = 2; i >= 0; --i) guis[i]->renderFrame();
        for (GUI* gui : guis) {
            if (gui->DrawCursor(0, 0)) break;
        }
        ++frame;
    }
    const uint64_t allocations = memoryTotalCounters().allocations - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DirectFrame);

void BM_RouteKeyThroughThreeDialogs(benchmark::State& state) {
    ManagerScene& s = scene();
    for (auto _ : state) s.routeAccept();
    if (std::string(s.manager()->getDialogVariable(s.dialog(0), "Result")) != "pressed") state.SkipWithError("not routed");
}
BENCHMARK(BM_RouteKeyThroughThreeDialogs);

void BM_RunActionCallDirectly(benchmark::State& state) {
    ManagerScene& s = scene();
    GUI* gui = s.gui(0);
    static char text[] = "GUI_ACTION_SET_VARIABLE Result pressed END";
    GUICommand* command = gui->getFreeCommand();
    gui->getParser()->setParseData(text, -1);
    command->parse(gui->getParser(), gui);
    for (auto _ : state) command->run(gui);
    gui->releaseCommand(command);
}
BENCHMARK(BM_RunActionCallDirectly);

void BM_OpenMenu40FromCold(benchmark::State& state) {
    ManagerScene& s = scene();
    GUIManagerAPI* manager = s.manager();
    for (auto _ : state) {
        const int id = manager->openDialog(ManagerScene::kMenuPath);
        state.PauseTiming();
        manager->destroyDialog(id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMenu40FromCold)->Unit(benchmark::kMicrosecond);

void BM_TokenizeMenu40(benchmark::State& state) {
    scene();
    int tokens = 0;
    for (auto _ : state) {
        int size = 0;
        char* text = services.loadFile(ManagerScene::kMenuPath, &size);
        char* terminated = static_cast<char*>(mallocx(static_cast<size_t>(size) + 1, "GUI::New"));
        memcpyx(terminated, text, static_cast<size_t>(size));
        terminated[size] = '\0';
        services.freeFile(text);
        GUIParser parser;
        parser.initialize();
        parser.setParseData(terminated, -1);
        tokens = 0;
        while (parser.getNextToken()) ++tokens;
        freex(terminated);
    }
    state.counters["tokens"] = tokens;
}
BENCHMARK(BM_TokenizeMenu40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
