#pragma once
// Opening the display through the renderer, relaxing one setting per failed attempt until a
// mode works or nothing is left to relax.

bool openDisplay(bool fullscreen, int width, int height, int depth, int refreshRate,
                 int multisampleCount, bool vsync);
// Closes the display and releases the renderer's objects (each when present).
void closeDisplay();
