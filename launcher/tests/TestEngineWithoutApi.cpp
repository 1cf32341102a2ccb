// An "engine.dll" that loads but does not export Sys_EngineAPI.
extern "C" __attribute__((visibility("default"))) int Sys_EngineApiMisspelled() { return 1; }
