#pragma once
// Where the window goes for a display size, and keeping the mouse inside it while windowed.

// Sets windowX, windowY and clientRect for a client of width × height (0: the screen size).
void placeWindow(int width, int height);
// Moves the window to (windowX, windowY) with the client size.
void moveWindowToPlacement(bool repaint);
// ReleaseCapture, SetCapture(window), ClipCursor(window rectangle).
void captureAndClipMouse();
// ClipCursor(null), ReleaseCapture.
void freeClipAndCapture();
// ClipCursor(null) only.
void freeCursorClip();
