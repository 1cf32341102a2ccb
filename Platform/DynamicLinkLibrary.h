#pragma once
// A run-time loaded library. Names keep their Windows form ("gui.dll"): a trailing ".dll" maps
// to ".so", the directory of the running executable is searched first, and the file name is
// matched ignoring case.
#include "Platform/Export.h"
#include "Platform/VexResult.h"

class PLATFORM_API DynamicLinkLibrary {
public:
    DynamicLinkLibrary();
    ~DynamicLinkLibrary();  // unloads
    DynamicLinkLibrary(const DynamicLinkLibrary&) = delete;
    DynamicLinkLibrary& operator=(const DynamicLinkLibrary&) = delete;

    VexResult initialize(const char* path);
    VexResult getFunctionAddress(void** address, const char* name);
    bool isLoaded() const { return module_ != nullptr; }

private:
    void* module_;
};
