#pragma once
// Game controllers as keyboard keys: controllers are opened as they are attached and closed as
// they go; their buttons and left stick come to the focused window as the WM_KEYDOWN / WM_KEYUP
// messages of the keys they stand for (ControllerMap.h), with key repeat while held
// (KeyRepeat.h). Internal to User32; main thread.
union SDL_Event;

// Starts SDL's game-controller support once video runs; false when it cannot (then no
// controller ever reports).
bool startControllers();
// Closes every controller and stops SDL's game-controller support.
void stopControllers();
// Handles a controller event (device added or removed, button, axis); other events are ignored.
void translateControllerEvent(const SDL_Event& event);
// Queues the key repeat that is due; the pump calls it after SDL's events.
void repeatControllerKeys();
