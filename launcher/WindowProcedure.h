#pragma once
// The launcher's window procedure: turns window messages into the engine's input calls. It
// runs inside the engine's pumpMessages and inside DefWindowProc calls.
#include "OS/Win32/WinTypes.h"

LRESULT CALLBACK launcherWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
