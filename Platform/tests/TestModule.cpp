// Loaded by the library loader tests.
extern "C" __attribute__((visibility("default"))) int PlatformTestModuleAnswer() { return 42; }
