// Arbitrary bytes as the registry store's file of one key, read back through the registry calls
// the system makes; every value read is then written to a second key and must read back the
// same, before and after the key is written to the store. A part before the first 0x01 byte, when there is
// one, is a subkey path opened and created below a key that is emptied after each input.
//
// The store lives in a scratch folder on tmpfs ($XDG_CONFIG_HOME points there).
#include <strings.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Contract.h"
#include "OS/Win32/Registry.h"
#include "ScratchFolder.h"

namespace {

const char* const NAME = "registry";

struct Store {
    HKEY read = nullptr;
    HKEY copy = nullptr;
    HKEY paths = nullptr;
    std::string readFile;
    std::string copyFile;
    std::string pathsFolder;
};

void check(bool condition, const char* what, const std::string& name = std::string()) {
    if (!condition) checkContract(false, "registry", what, ("value \"" + name + "\"").c_str());
}

HKEY createKey(const char* path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        fprintf(stderr, "cannot create %s in the scratch store\n", path);
        abort();
    }
    return key;
}

const Store& store() {
    static const Store made = [] {
        setenv("XDG_CONFIG_HOME", ScratchFolder::path(NAME).c_str(), 1);
        Store s;
        s.read = createKey("Software\\Fuzz\\Read");
        s.copy = createKey("Software\\Fuzz\\Copy");
        s.paths = createKey("Software\\Fuzz\\Paths");
        // Where the store keeps a key: one folder per key, its values in a ".values" file.
        const std::string keys =
            ScratchFolder::path(NAME) + "/Marlin/Registry/HKEY_CURRENT_USER/Software/Fuzz/";
        s.readFile = keys + "Read/.values";
        s.copyFile = keys + "Copy/.values";
        s.pathsFolder = keys + "Paths";
        return s;
    }();
    return made;
}

struct Value {
    DWORD type = 0;
    std::vector<BYTE> data;
};

// The value through both ways of asking: its size first, then the bytes into a buffer one byte
// too small (when it has any), then into one that fits.
bool query(HKEY key, const std::string& name, Value* value) {
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value->type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    value->data.assign(size, 0);
    if (size > 0) {
        DWORD small = size - 1;
        check(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, value->data.data(), &small) ==
                      ERROR_MORE_DATA &&
                  small == size,
              "a buffer too small asks for more", name);
    }
    DWORD room = size;
    check(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, value->data.data(), &room) == ERROR_SUCCESS &&
              room == size,
          "the size asked first is the size read", name);
    return true;
}

// The value read straight into a buffer of the size expected.
bool readBack(HKEY key, const std::string& name, Value* value) {
    DWORD room = static_cast<DWORD>(value->data.size());
    std::vector<BYTE> bytes(room + 1);
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value->type, bytes.data(), &room) != ERROR_SUCCESS)
        return false;
    value->data.assign(bytes.begin(), bytes.begin() + room);
    return true;
}

// The names the file's lines give: what stands before the first '='.
std::vector<std::string> namesOf(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos && line.find('\0') > equals) names.push_back(line.substr(0, equals));
        start = end + 1;
    }
    return names;
}

void openSubkey(const Store& s, const std::string& path) {
    if (path.find('\0') != std::string::npos) return;
    HKEY key = nullptr;
    if (RegOpenKeyExA(s.paths, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) RegCloseKey(key);
    DWORD disposition = 0;
    if (RegCreateKeyExA(s.paths, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition) ==
        ERROR_SUCCESS) {
        check(disposition == REG_CREATED_NEW_KEY || disposition == REG_OPENED_EXISTING_KEY, "a disposition");
        HKEY again = nullptr;
        check(RegOpenKeyExA(s.paths, path.c_str(), 0, KEY_READ, &again) == ERROR_SUCCESS,
              "a created key opens", path);
        RegCloseKey(again);
        RegCloseKey(key);
    }
    // The subkeys go; the key's own folder stays for the next input.
    const std::string folder = s.pathsFolder;
    ScratchFolder::removeTree(folder);
    mkdir(folder.c_str(), 0700);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Store& s = store();
    std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find('\x01');
    if (split != std::string::npos) {
        openSubkey(s, text.substr(0, split));
        text.erase(0, split + 1);
    }
    ScratchFolder::writeFile(s.readFile, text.data(), text.size());
    remove(s.copyFile.c_str());

    // Every call reads the key's file again: a few dozen names tell as much as more would.
    std::vector<std::string> names = namesOf(text);
    if (names.size() > 24) names.resize(24);
    std::vector<std::string> copied;
    std::vector<Value> values;
    for (const std::string& name : names) {
        Value value;
        if (!query(s.read, name, &value)) continue;
        // Names match ignoring case: the first value of a name is the one every query finds.
        bool seen = false;
        for (const std::string& other : copied) seen = seen || strcasecmp(other.c_str(), name.c_str()) == 0;
        if (seen) continue;
        if (RegSetValueExA(s.copy, name.c_str(), 0, value.type, value.data.data(),
                           static_cast<DWORD>(value.data.size())) != ERROR_SUCCESS)
            continue;
        copied.push_back(name);
        values.push_back(value);
        Value back = value;
        check(readBack(s.copy, name, &back) && back.type == value.type && back.data == value.data,
              "a value reads back as written", name);
    }
    // Values set wait in the process until the key is flushed; then every one of them, read
    // back from the store's file, is what was written (later writes kept the earlier ones).
    check(RegFlushKey(s.copy) == ERROR_SUCCESS, "the copy reaches the store");
    for (size_t i = 0; i < copied.size(); ++i) {
        Value back = values[i];
        check(
            readBack(s.copy, copied[i], &back) && back.type == values[i].type && back.data == values[i].data,
            "a value reads back from the store as written", copied[i]);
    }
    return 0;
}
