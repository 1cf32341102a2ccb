/*
 * Loads shared libraries by their Windows names, looks up their symbols and reports the path of
 * the program or of a loaded library. A module handle is the dlopen handle itself and is not in
 * the kernel handle table, so FreeLibrary gives it up, not CloseHandle. Failed loads and symbol
 * lookups leave their reason in the thread's last error.
 */
#include "OS/Win32/Library.h"

#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "OS/Win32/LastError.h"

namespace {

// "gui.dll" -> "gui.so"; any other name is kept.
std::string mapLibraryName(const char* name) {
    std::string mapped(name);
    const size_t length = mapped.size();
    // The length is tested first, since length - 4 would wrap around for a shorter name.
    if (length >= 4 && strcasecmp(mapped.c_str() + length - 4, ".dll") == 0)
        mapped.replace(length - 4, 4, ".so");
    return mapped;
}

std::string executableDirectory() {
    char path[4096];
    // readlink writes no terminating NUL, so one byte of the buffer is kept for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return std::string();
    path[length] = '\0';
    char* slash = strrchr(path, '/');
    if (!slash) return std::string();
    return std::string(path, slash - path);
}

// The entry of `directory` whose name equals `fileName` ignoring case; an exact match wins.
std::string findIgnoringCase(const std::string& directory, const std::string& fileName) {
    const std::string exact = directory + "/" + fileName;
    if (access(exact.c_str(), F_OK) == 0) return exact;
    DIR* dir = opendir(directory.c_str());
    if (!dir) return std::string();
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, fileName.c_str()) == 0) {
            found = directory + "/" + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// RTLD_NOW resolves the library's functions at once, so a missing one fails the load and not a
// later call. RTLD_LOCAL keeps its symbols from satisfying references in libraries loaded
// afterwards.
void* openLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string mapped = mapLibraryName(fileName);
    void* handle = nullptr;
    const size_t slash = mapped.find_last_of('/');
    if (slash == std::string::npos) {
        const std::string local = findIgnoringCase(executableDirectory(), mapped);
        if (!local.empty()) handle = openLibrary(local);
        // Reached when no file beside the program matches or the one found does not load. Without
        // a slash in the name, dlopen searches the system's library paths.
        if (!handle) handle = openLibrary(mapped);
    } else {
        const std::string found = findIgnoringCase(mapped.substr(0, slash), mapped.substr(slash + 1));
        // With no match the path goes to dlopen as given, so the failure is reported below like
        // any other.
        handle = openLibrary(found.empty() ? mapped : found);
    }
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(handle);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!module || !procName) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* symbol = dlsym(reinterpret_cast<void*>(module), procName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL WINAPI FreeLibrary(HMODULE module) {
    if (!module) return FALSE;
    return dlclose(reinterpret_cast<void*>(module)) == 0 ? TRUE : FALSE;
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    if (!fileName || size == 0) return 0;
    std::string path;
    if (!module) {
        char exe[4096];
        const ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
        if (length > 0) path.assign(exe, length);
    } else {
        Dl_info info;
        // Any symbol of the module locates it; dlinfo would need _GNU_SOURCE extras.
        void* symbol = dlsym(reinterpret_cast<void*>(module), "_init");
        if (symbol && dladdr(symbol, &info) && info.dli_fname) path = info.dli_fname;
    }
    if (path.empty()) return 0;
    // Truncates to size - 1 characters, as Windows does, and reports the truncation.
    const DWORD copied = static_cast<DWORD>(path.size() < size ? path.size() : size - 1);
    memcpy(fileName, path.data(), copied);
    fileName[copied] = '\0';
    if (copied < path.size()) SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return copied;
}
