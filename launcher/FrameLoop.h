#pragma once
// The frame loop: measure the frame time, let the engine pump window messages, give the GUI
// manager the mouse and ask the engine for a frame, until it returns 3 or sets state 4.
void runFrameLoop();
