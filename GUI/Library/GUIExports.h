#pragma once
// The plain export of gui.so. The launcher looks it up by name at run time; code linked
// against the library (tests, tools) may call it directly.
#include "Interfaces/GUIApi.h"

extern "C" int GUI_api(int version, int size, GUIApiTable* out);
