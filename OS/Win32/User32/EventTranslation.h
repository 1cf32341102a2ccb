#pragma once
// Turns SDL's events into window messages on the input queue. Internal to User32; main thread.
union SDL_Event;

void translateEvent(const SDL_Event& event);
