#pragma once
// The plain export of gui.so (gui.dll). The launcher looks it up by name at run time; code linked
// against the library (tests, tools) may call it directly.
#include "Interfaces/GUIApi.h"

#if !defined(_WIN32)
#define GUI_EXPORT __attribute__((visibility("default")))
#elif defined(GUI_EXPORTS)
#define GUI_EXPORT __declspec(dllexport)
#else
#define GUI_EXPORT __declspec(dllimport)
#endif

extern "C" GUI_EXPORT int GUI_api(int version, int size, GUIApiTable* out);
