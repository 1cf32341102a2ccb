#include "launcher/LauncherState.h"

#include <cstring>

LauncherState launcher;

void resetLauncherState() {
    memset(&launcher, 0, sizeof(launcher));
    launcher.fullscreen = 1;
    launcher.heapMegabytes = 128;
    launcher.hunkMegabytes = 28;
    launcher.display.vsync = 1;
}

namespace {

// The process starts with the documented start values, before any other launcher code runs.
struct StartValues {
    StartValues() { resetLauncherState(); }
} startValues;

}  // namespace
