// The registry subset over a text store: one file per key path, one value per line as
//   <name>=dword:<8 hex digits>     for REG_DWORD, readable and editable by hand
//   <name>=<type>:<hex bytes>       for any other type
// Names may hold any character but '=', a line end or a NUL; such names are refused.
#include "OS/Win32/Registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr DWORD mMAX_VALUE_BYTES = 4096;

struct RegistryValue {
    std::string name;
    DWORD type;
    std::vector<BYTE> data;
};

// An open key: the directory of its path in the store (created on demand when written).
struct RegistryKey {
    std::string path;  // store-relative, components joined by '/'
};

std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_set<RegistryKey*>& openKeys() {
    static std::unordered_set<RegistryKey*> keys;
    return keys;
}

std::string storeRoot() {
    const char* config = getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = getenv("HOME");
        base = std::string(home && home[0] == '/' ? home : "/tmp") + "/.config";
    }
    return base + "/Marlin/Registry";
}

// Splits a key path at backslashes. Empty components (doubled or trailing separators) are
// skipped as the platform does.
bool splitKeyPath(const char* subKey, std::vector<std::string>* parts) {
    std::string current;
    for (const char* c = subKey ? subKey : "";; ++c) {
        if (*c == '\\' || *c == '\0') {
            // "." and ".." would leave the store; the values file cannot double as a key.
            if (current == "." || current == ".." || strcasecmp(current.c_str(), ".values") == 0)
                return false;
            if (!current.empty()) parts->push_back(current);
            current.clear();
            if (*c == '\0') return true;
        } else if (*c == '/') {
            return false;  // would be a directory separator in the store
        } else {
            current += *c;
        }
    }
}

// The existing entry of `directory` named `name` ignoring case, or `name` itself.
std::string matchEntry(const std::string& directory, const std::string& name) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return name;
    std::string found = name;
    while (dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, name.c_str()) == 0) {
            found = name;
            break;
        }
        if (strcasecmp(entry->d_name, name.c_str()) == 0) found = entry->d_name;
    }
    closedir(dir);
    return found;
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeDirectories(const std::string& path) {
    for (size_t slash = 1; slash != std::string::npos;) {
        slash = path.find('/', slash + 1);
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path);
}

std::string keyDirectory(const std::string& keyPath) { return storeRoot() + "/" + keyPath; }
// The values sit in a dot file of the key's directory; subkeys are the other entries.
constexpr const char* mVALUES_FILE = ".values";
std::string valuesFile(const std::string& keyPath) { return keyDirectory(keyPath) + "/" + mVALUES_FILE; }

// Resolves `subKey` below `parent` to a store path, matching existing components ignoring case.
bool resolveKeyPath(const std::string& parent, const char* subKey, std::string* resolved) {
    std::vector<std::string> parts;
    if (!splitKeyPath(subKey, &parts)) return false;
    std::string path = parent;
    for (const std::string& part : parts) {
        const std::string name = matchEntry(keyDirectory(path), part);
        path += "/" + name;
    }
    *resolved = path;
    return true;
}

bool validName(const char* name) {
    for (const char* c = name; *c; ++c)
        if (*c == '=' || *c == '\n' || *c == '\r') return false;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the key's values; a missing file is an empty key, malformed lines are skipped.
std::vector<RegistryValue> readValues(const std::string& keyPath) {
    std::vector<RegistryValue> values;
    FILE* file = fopen(valuesFile(keyPath).c_str(), "r");
    if (!file) return values;
    char line[2 * mMAX_VALUE_BYTES + 512];
    while (fgets(line, sizeof(line), file)) {
        char* equals = strchr(line, '=');
        if (!equals) continue;
        char* colon = strchr(equals + 1, ':');
        if (!colon) continue;
        RegistryValue value;
        value.name.assign(line, equals - line);
        if (strncmp(equals + 1, "dword:", 6) == 0) {
            char* end = nullptr;
            const unsigned long number = strtoul(equals + 7, &end, 16);
            if (end == equals + 7 || (*end != '\n' && *end != '\0') || number > 0xFFFFFFFFul) continue;
            const DWORD dword = static_cast<DWORD>(number);
            value.type = REG_DWORD;
            value.data.assign(reinterpret_cast<const BYTE*>(&dword), reinterpret_cast<const BYTE*>(&dword) + 4);
            values.push_back(std::move(value));
            continue;
        }
        value.type = static_cast<DWORD>(strtoul(equals + 1, nullptr, 10));
        bool valid = true;
        for (const char* c = colon + 1; *c && *c != '\n'; c += 2) {
            const int high = hexDigit(c[0]);
            const int low = high < 0 ? -1 : hexDigit(c[1]);
            if (low < 0) {
                valid = false;
                break;
            }
            value.data.push_back(static_cast<BYTE>(high * 16 + low));
        }
        if (valid && value.data.size() <= mMAX_VALUE_BYTES) values.push_back(std::move(value));
    }
    fclose(file);
    return values;
}

// Writes the whole key to a temporary file and renames it over the old one.
bool writeValues(const std::string& keyPath, const std::vector<RegistryValue>& values) {
    if (!makeDirectories(keyDirectory(keyPath))) return false;
    const std::string target = valuesFile(keyPath);
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) return false;
    FILE* file = fdopen(fd, "w");
    if (!file) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    bool written = true;
    for (const RegistryValue& value : values) {
        if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD)) {
            DWORD dword;
            memcpy(&dword, value.data.data(), sizeof(dword));
            written = written && fprintf(file, "%s=dword:%08x\n", value.name.c_str(), dword) > 0;
            continue;
        }
        written = written && fprintf(file, "%s=%u:", value.name.c_str(), value.type) > 0;
        for (BYTE byte : value.data) written = written && fprintf(file, "%02x", byte) > 0;
        written = written && fputc('\n', file) != EOF;
    }
    // No fsync: the rename alone keeps a crashed process from leaving a half-written key, and
    // display settings are not worth a disk flush on every exit.
    written = fflush(file) == 0 && written;
    written = fclose(file) == 0 && written;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The store path of an open key or of HKEY_CURRENT_USER; false for any other handle.
bool keyPathOf(HKEY key, std::string* path) {
    if (key == HKEY_CURRENT_USER) {
        *path = "HKEY_CURRENT_USER";
        return true;
    }
    auto* open = reinterpret_cast<RegistryKey*>(key);
    if (!openKeys().count(open)) return false;
    *path = open->path;
    return true;
}

LONG openKey(HKEY parent, const char* subKey, bool create, PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::mutex> guard(registryLock());
    std::string parentPath;
    if (!keyPathOf(parent, &parentPath)) return ERROR_INVALID_HANDLE;
    std::string path;
    if (!resolveKeyPath(parentPath, subKey, &path)) return ERROR_INVALID_PARAMETER;
    const bool exists = isDirectory(keyDirectory(path));
    if (!exists) {
        if (!create) return ERROR_FILE_NOT_FOUND;
        if (!makeDirectories(keyDirectory(path))) return ERROR_ACCESS_DENIED;
    }
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    auto* key = new RegistryKey{path};
    openKeys().insert(key);
    *result = reinterpret_cast<HKEY>(key);
    return ERROR_SUCCESS;
}

}  // namespace

LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
    return openKey(key, subKey, false, result, nullptr);
}

LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, void*,
                            PHKEY result, LPDWORD disposition) {
    return openKey(key, subKey, true, result, disposition);
}

LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                             LPDWORD dataSize) {
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> guard(registryLock());
    std::string path;
    if (!keyPathOf(key, &path)) return ERROR_INVALID_HANDLE;
    const char* name = valueName ? valueName : "";
    for (const RegistryValue& value : readValues(path)) {
        if (strcasecmp(value.name.c_str(), name) != 0) continue;
        if (type) *type = value.type;
        const DWORD size = static_cast<DWORD>(value.data.size());
        if (!dataSize) return ERROR_SUCCESS;
        const DWORD room = *dataSize;
        *dataSize = size;
        if (!data) return ERROR_SUCCESS;
        if (room < size) return ERROR_MORE_DATA;
        if (size) memcpy(data, value.data.data(), size);
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data,
                           DWORD dataSize) {
    const char* name = valueName ? valueName : "";
    if (!validName(name) || dataSize > mMAX_VALUE_BYTES || (dataSize && !data))
        return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && dataSize != sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> guard(registryLock());
    std::string path;
    if (!keyPathOf(key, &path)) return ERROR_INVALID_HANDLE;
    std::vector<RegistryValue> values = readValues(path);
    RegistryValue* slot = nullptr;
    for (RegistryValue& value : values)
        if (strcasecmp(value.name.c_str(), name) == 0) slot = &value;
    if (!slot) {
        values.push_back(RegistryValue{name, type, {}});
        slot = &values.back();
    }
    slot->type = type;
    slot->data.assign(data, data + dataSize);
    return writeValues(path, values) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG WINAPI RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    std::lock_guard<std::mutex> guard(registryLock());
    auto* open = reinterpret_cast<RegistryKey*>(key);
    if (!openKeys().erase(open)) return ERROR_INVALID_HANDLE;
    delete open;
    return ERROR_SUCCESS;
}
