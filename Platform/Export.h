#pragma once
// Symbols of the base library are exported from libPlatform.so; everything else stays hidden.
#if defined(_WIN32)
#define PLATFORM_API __declspec(dllexport)
#else
#define PLATFORM_API __attribute__((visibility("default")))
#endif
