/*
 * Owns one loaded module at a time, looks functions up in it by name and unloads it on
 * destruction.
 */
#include "Platform/DynamicLinkLibrary.h"

#include "OS/Win32/Library.h"

DynamicLinkLibrary::DynamicLinkLibrary() : module_(nullptr) {}

DynamicLinkLibrary::~DynamicLinkLibrary() {
    if (module_) FreeLibrary(static_cast<HMODULE>(module_));
}

VexResult DynamicLinkLibrary::initialize(const char* path) {
    // The old module goes first, so addresses obtained from it become invalid, and a failed load
    // leaves the object with none.
    if (module_) FreeLibrary(static_cast<HMODULE>(module_));
    module_ = LoadLibraryA(path);
    return module_ ? VexResult() : VexResult(VexResult::VEX_FILE_NOT_FOUND);
}

VexResult DynamicLinkLibrary::getFunctionAddress(void** address, const char* name) {
    *address = module_ ? GetProcAddressPointer(static_cast<HMODULE>(module_), name) : nullptr;
    return *address ? VexResult() : VexResult(VexResult::VEX_NAME_NOT_FOUND);
}
