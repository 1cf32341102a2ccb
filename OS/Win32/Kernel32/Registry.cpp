// The registry subset over a text store: one file per key path, one value per line as
//   <name>=dword:<8 hex digits>     for REG_DWORD, readable and editable by hand
//   <name>=<type>:<hex bytes>       for any other type
// Names may hold any character but '=', a line end or a NUL; such names are refused.
//
// Values set through a key are kept in the process (where every handle reads them at once) and
// reach the store in one step when a handle of the key is closed or flushed, or when the process
// exits: a program killed between two values of one key never leaves half of them stored.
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
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "OS/Win32/Kernel32/RegistryFlush.h"

namespace {

constexpr DWORD mMAX_VALUE_BYTES = 4096;

struct RegistryValue {
    std::string name;
    DWORD type;
    std::vector<BYTE> data;
};

// A key: the store it lives in and the directory of its path there (created on demand when
// written). An open handle keeps the store it was opened in.
struct KeyLocation {
    std::string root;  // the store's folder
    std::string path;  // store-relative, components joined by '/'
};

struct RegistryKey {
    KeyLocation location;
};

bool writePendingLocked(const KeyLocation& key);

struct RegistryState {
    std::mutex lock;
    std::unordered_set<RegistryKey*> openKeys;
    // Values set but not yet written, by the key's values file (so by store and key path).
    std::map<std::string, std::pair<KeyLocation, std::vector<RegistryValue>>> pending;

    bool writeAllPendingLocked() {
        bool written = true;
        std::vector<KeyLocation> keys;
        for (const auto& entry : pending) keys.push_back(entry.second.first);
        for (const KeyLocation& key : keys) written = writePendingLocked(key) && written;
        return written;
    }
};

// Never destroyed, so that whatever runs at exit may still use the registry.
RegistryState& registry() {
    static RegistryState* state = [] {
        auto* made = new RegistryState;
        // What is still pending when the process ends normally reaches the store.
        std::atexit([] { registryWritePendingValues(); });
        return made;
    }();
    return *state;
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

std::string keyDirectory(const KeyLocation& key) { return key.root + "/" + key.path; }
// The values sit in a dot file of the key's directory; subkeys are the other entries.
constexpr const char* mVALUES_FILE = ".values";
std::string valuesFile(const KeyLocation& key) { return keyDirectory(key) + "/" + mVALUES_FILE; }

// Resolves `subKey` below `parent` to a store path, matching existing components ignoring case.
bool resolveKeyPath(const KeyLocation& parent, const char* subKey, KeyLocation* resolved) {
    std::vector<std::string> parts;
    if (!splitKeyPath(subKey, &parts)) return false;
    KeyLocation key = parent;
    for (const std::string& part : parts) {
        const std::string name = matchEntry(keyDirectory(key), part);
        key.path += "/" + name;
    }
    *resolved = key;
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

// Reads the key's stored values; a missing file is an empty key, malformed lines are skipped.
std::vector<RegistryValue> readStoredValues(const KeyLocation& key) {
    std::vector<RegistryValue> values;
    FILE* file = fopen(valuesFile(key).c_str(), "r");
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
            // One to eight hex digits and nothing else: strtoul would take a sign, and where
            // `long` has 32 bits it saturates a longer number to a valid-looking 0xFFFFFFFF.
            const char* digits = equals + 7;
            DWORD dword = 0;
            int count = 0;
            for (; hexDigit(digits[count]) >= 0 && count <= 8; ++count) dword = dword * 16 + hexDigit(digits[count]);
            if (count == 0 || count > 8 || (digits[count] != '\n' && digits[count] != '\0')) continue;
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

// Sets `value` in `values`, replacing one of the same name (ignoring case).
void setValue(std::vector<RegistryValue>* values, const RegistryValue& value) {
    for (RegistryValue& existing : *values) {
        if (strcasecmp(existing.name.c_str(), value.name.c_str()) == 0) {
            existing.type = value.type;
            existing.data = value.data;
            return;
        }
    }
    values->push_back(value);
}

// The key's values as this process sees them: the store with the pending values over it.
std::vector<RegistryValue> readValuesLocked(const KeyLocation& key) {
    std::vector<RegistryValue> values = readStoredValues(key);
    const auto pending = registry().pending.find(valuesFile(key));
    if (pending != registry().pending.end())
        for (const RegistryValue& value : pending->second.second) setValue(&values, value);
    return values;
}

// Writes the whole key to a temporary file and renames it over the old one.
bool writeValues(const KeyLocation& key, const std::vector<RegistryValue>& values) {
    if (!makeDirectories(keyDirectory(key))) return false;
    const std::string target = valuesFile(key);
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

// Writes the key's pending values over what the store holds now (another process may have
// changed other values since), in one rename. Values that could not be written stay pending.
bool writePendingLocked(const KeyLocation& key) {
    const auto pending = registry().pending.find(valuesFile(key));
    if (pending == registry().pending.end()) return true;
    if (!writeValues(key, readValuesLocked(key))) return false;
    registry().pending.erase(pending);
    return true;
}

// The store location of an open key or of HKEY_CURRENT_USER; false for any other handle.
bool keyLocationOf(HKEY key, KeyLocation* location) {
    if (key == HKEY_CURRENT_USER) {
        *location = KeyLocation{storeRoot(), "HKEY_CURRENT_USER"};
        return true;
    }
    auto* open = reinterpret_cast<RegistryKey*>(key);
    if (!registry().openKeys.count(open)) return false;
    *location = open->location;
    return true;
}

LONG openKey(HKEY parent, const char* subKey, bool create, PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::mutex> guard(registry().lock);
    KeyLocation parentKey;
    if (!keyLocationOf(parent, &parentKey)) return ERROR_INVALID_HANDLE;
    KeyLocation location;
    if (!resolveKeyPath(parentKey, subKey, &location)) return ERROR_INVALID_PARAMETER;
    const bool exists = isDirectory(keyDirectory(location));
    if (!exists) {
        if (!create) return ERROR_FILE_NOT_FOUND;
        if (!makeDirectories(keyDirectory(location))) return ERROR_ACCESS_DENIED;
    }
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    auto* key = new RegistryKey{location};
    registry().openKeys.insert(key);
    *result = reinterpret_cast<HKEY>(key);
    return ERROR_SUCCESS;
}

}  // namespace

bool registryWritePendingValues() {
    std::lock_guard<std::mutex> guard(registry().lock);
    return registry().writeAllPendingLocked();
}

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
    std::lock_guard<std::mutex> guard(registry().lock);
    KeyLocation location;
    if (!keyLocationOf(key, &location)) return ERROR_INVALID_HANDLE;
    const char* name = valueName ? valueName : "";
    for (const RegistryValue& value : readValuesLocked(location)) {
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
    std::lock_guard<std::mutex> guard(registry().lock);
    KeyLocation location;
    if (!keyLocationOf(key, &location)) return ERROR_INVALID_HANDLE;
    // A store that cannot hold the key is reported now, not only when the key is written.
    if (!makeDirectories(keyDirectory(location))) return ERROR_ACCESS_DENIED;
    auto& pending = registry().pending[valuesFile(location)];
    pending.first = location;
    setValue(&pending.second, RegistryValue{name, type, std::vector<BYTE>(data, data + dataSize)});
    // Set through HKEY_CURRENT_USER itself there is no handle to close: written at once.
    if (key == HKEY_CURRENT_USER && !writePendingLocked(location)) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

LONG WINAPI RegFlushKey(HKEY key) {
    std::lock_guard<std::mutex> guard(registry().lock);
    KeyLocation location;
    if (!keyLocationOf(key, &location)) return ERROR_INVALID_HANDLE;
    return writePendingLocked(location) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG WINAPI RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    std::lock_guard<std::mutex> guard(registry().lock);
    auto* open = reinterpret_cast<RegistryKey*>(key);
    if (!registry().openKeys.erase(open)) return ERROR_INVALID_HANDLE;
    const bool written = writePendingLocked(open->location);
    delete open;
    return written ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}
