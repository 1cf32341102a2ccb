#pragma once
// The fatal-error routine: puts the desktop back as the program found it, shows the text in a
// message box captioned "SomeError" and ends the process with exit code 1. Also LauncherServices
// word 15. The code is not used.
[[noreturn]] void fatalError(int code, const char* text);
