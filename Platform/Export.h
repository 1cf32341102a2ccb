#pragma once
// What the base library exports (libPlatform.so, Platform.dll).
// Exported by the library itself, imported by every other user of this header.
#if !defined(_WIN32)
#define PLATFORM_API __attribute__((visibility("default")))
#elif defined(Platform_EXPORTS)
#define PLATFORM_API __declspec(dllexport)
#else
#define PLATFORM_API __declspec(dllimport)
#endif
