#pragma once
// The launcher's message boxes. A player sees and answers each one; a run nobody watches (a test,
// a scripted run) sets MARLIN_ANSWER_MESSAGE_BOXES=1, and each box is then written to standard
// error as "CAPTION: TEXT" and answered with OK at once, so a failure ends the run with its
// message in the output instead of waiting for a click.
#include "OS/Win32/MessageBox.h"

int showMessageBox(const char* text, const char* caption, UINT type);
