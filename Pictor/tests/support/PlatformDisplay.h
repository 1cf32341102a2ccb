#pragma once
// What the platform's display says of itself, asked of the platform directly rather than of the
// renderer, so the tests can hold the renderer to it. One implementation per platform:
// SdlDisplay.cpp, Direct3D9Display.cpp.
class PictorRenderer;

// The largest texture side the renderer's open display states; 0 when it states none.
int displayTextureLimit(PictorRenderer* renderer);
// Whether the display can show a width x height picture fullscreen at `depth` bits.
bool displayCanShowFullscreen(unsigned width, unsigned height, unsigned depth);
// Whether displays opened from now on follow their window's size changes (true) or may keep the
// size they were opened with (false, the default). SDL's offscreen OpenGL surface keeps its first
// size, its software renderer follows the window; Direct3D 9 always follows.
void followWindowSizeChanges(bool follow);
