// An "engine.dll" that loads but does not export Sys_EngineAPI.
#include "launcher/tests/TestLog.h"

extern "C" TEST_MODULE_EXPORT int Sys_EngineApiMisspelled() { return 1; }
