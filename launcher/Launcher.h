#pragma once
// The whole life of the program: start-up, the front end, the frame loop and shutdown.
#include "OS/Win32/WinTypes.h"

// `commandLine` without the program's own name. Returns 0; fatal start-up failures end the
// process from inside (exit code 1, or -1 for the renderer library and the display).
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
