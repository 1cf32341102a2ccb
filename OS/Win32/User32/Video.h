#pragma once
// SDL's video subsystem, started on first need (a window, the screen size, the pump). Internal
// to User32.

// True when SDL video runs (starting it if needed); false without a usable display.
bool ensureVideo();
// True when SDL video was started already; never starts it.
bool videoStarted();
