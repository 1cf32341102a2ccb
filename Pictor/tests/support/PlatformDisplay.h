#pragma once
// What the platform's display says of itself, asked of the platform directly rather than of the
// renderer, so the tests can hold the renderer to it. One implementation per platform:
// SdlDisplay.cpp, Direct3D9Display.cpp.
class PictorRenderer;

// The largest texture side the renderer's open display states; 0 when it states none.
int displayTextureLimit(PictorRenderer* renderer);
// Whether the display can show a width x height picture fullscreen at `depth` bits.
bool displayCanShowFullscreen(unsigned width, unsigned height, unsigned depth);
