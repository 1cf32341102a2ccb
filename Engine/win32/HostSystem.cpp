// The engine's system calls on Windows. Files are looked at through a handle opened for no
// access at all: it follows links as a reader would, and is granted even while another
// program holds the file open for itself (an editor in the middle of saving).
#include "Engine/HostSystem.h"

#include <sys/stat.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace host {

const char PATH_SEPARATOR = '\\';

namespace {

class FileHandle {
public:
    explicit FileHandle(const std::string& path)
        : mHandle(path.empty()
                      ? INVALID_HANDLE_VALUE
                      : CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
    ~FileHandle() {
        if (isOpen()) CloseHandle(mHandle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool isOpen() const { return mHandle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return mHandle; }

    // A file or folder on a disk (not a device, a pipe or a console), with its attributes.
    bool diskInformation(BY_HANDLE_FILE_INFORMATION* info) const {
        return isOpen() && GetFileType(mHandle) == FILE_TYPE_DISK &&
               GetFileInformationByHandle(mHandle, info);
    }

private:
    HANDLE mHandle;
};

bool endsWithSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

}  // namespace

FileKind fileKind(const std::string& path) {
    FileHandle file(path);
    if (!file.isOpen()) return FileKind::MISSING;
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.diskInformation(&info)) return FileKind::OTHER;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::FOLDER : FileKind::REGULAR;
}

std::string realPath(const std::string& path) {
    FileHandle file(path);
    if (!file.isOpen()) return std::string();
    // The name the file system holds for what was opened: links and junctions resolved, "."
    // and ".." gone, each part in its case on disk.
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetFinalPathNameByHandleA(file.get(), &buffer[0], (DWORD)buffer.size(),
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return std::string();
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(length + 1);  // the length needed, with the terminator
    }
    // The answer comes in the form that lifts the length limit: \\?\C:\... or \\?\UNC\server\...
    if (buffer.compare(0, 8, "\\\\?\\UNC\\") == 0) return "\\\\" + buffer.substr(8);
    if (buffer.compare(0, 4, "\\\\?\\") == 0) return buffer.substr(4);
    return buffer;
}

bool listFolder(const std::string& folder, std::vector<std::string>* names) {
    names->clear();
    if (folder.empty()) return false;
    std::string pattern = folder + (endsWithSeparator(folder) ? "*" : "\\*");
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND &&
               fileKind(folder) == FileKind::FOLDER;  // an empty drive
    do {
        if (std::strcmp(entry.cFileName, ".") != 0 && std::strcmp(entry.cFileName, "..") != 0)
            names->push_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return true;
}

bool fileTimeAndSize(const std::string& path, int64_t* seconds, int64_t* nanoseconds, int64_t* size) {
    FileHandle file(path);
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.diskInformation(&info)) return false;
    // Hundreds of nanoseconds since 1601.
    uint64_t time =
        ((uint64_t)info.ftLastWriteTime.dwHighDateTime << 32) | info.ftLastWriteTime.dwLowDateTime;
    *seconds = (int64_t)(time / 10000000u);
    *nanoseconds = (int64_t)(time % 10000000u) * 100;
    *size = (int64_t)(((uint64_t)info.nFileSizeHigh << 32) | info.nFileSizeLow);
    return true;
}

int64_t sizeOfOpenFile(FILE* file) {
    struct _stati64 info;
    return _fstati64(_fileno(file), &info) == 0 ? (int64_t)info.st_size : -1;
}

bool replaceFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool makeFolder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) ||
           (GetLastError() == ERROR_ALREADY_EXISTS && fileKind(path) == FileKind::FOLDER);
}

std::string executableFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, &path[0], (DWORD)path.size());
        if (length == 0) return ".";
        if (length < path.size()) {  // a full buffer means the name was cut
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string userSettingsFolder() {
    const char* appData = std::getenv("APPDATA");
    if (appData == nullptr) return std::string();
    // Only an absolute folder: a drive and a separator, or a network share.
    bool drive = ((appData[0] >= 'A' && appData[0] <= 'Z') || (appData[0] >= 'a' && appData[0] <= 'z')) &&
                 appData[1] == ':' && (appData[2] == '\\' || appData[2] == '/');
    bool share = appData[0] == '\\' && appData[1] == '\\';
    return drive || share ? std::string(appData) : std::string();
}

double millisecondsSinceProcessStart() {
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1.0;
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& time) {  // hundreds of nanoseconds
        return (int64_t)(((uint64_t)time.dwHighDateTime << 32) | time.dwLowDateTime);
    };
    return (ticks(now) - ticks(created)) / 10000.0;
}

void* exportOfModuleAt(const void* address, const char* name) {
    HMODULE module = nullptr;
    // The module keeps the count of references it has: its loader's holds it.
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(address), &module))
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

}  // namespace host
