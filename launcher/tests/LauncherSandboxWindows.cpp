// The sandbox on Windows: Marlin runs through CreateProcessA with a command line quoted by the C
// runtime's rules, its standard error in a file, and its message boxes answered and written
// there. The single-instance mutex, the desktop and the user's registry are the session's own,
// so the sandbox holds the shared desktop lock and keeps the launcher's registry key to itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "launcher/ArgumentQuoting.h"
#include "launcher/tests/LauncherSandboxSystem.h"
#include "launcher/tests/TestSystem.h"

namespace {

constexpr DWORD mRUN_TIMEOUT_MS = 60000;
// The longest single wait in wait(), and so roughly how often a running program is checked for
// message boxes.
constexpr DWORD mPOLL_MS = 10;
// Not seen by tests: wait() returns -2000 for a program it had to stop, whatever code that program
// was ended with.
constexpr UINT mKILLED_EXIT_CODE = 0xDEAD;

// One registry value as raw bytes with its type, so a value of any type can be put back unchanged.
struct SavedValue {
    std::string name;
    DWORD type;
    std::vector<BYTE> data;
};

// Removes the launcher's settings key for the sandbox's life and puts back what it held.
class SettingsKeyScope {
public:
    // The order matters. The parent key is looked up before a launcher run can create it along
    // with its own key, and the values are read before remove() deletes them.
    SettingsKeyScope() {
        parentExisted_ = exists(mPARENT);
        HKEY key = nullptr;
        existed_ = RegOpenKeyExA(HKEY_CURRENT_USER, launcherSettingsKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (existed_) {
            saved_ = readValues(key);
            RegCloseKey(key);
        }
        remove();
    }
    ~SettingsKeyScope() {
        // What the launcher wrote during the runs goes first, so the restored key holds the saved
        // values and nothing else.
        remove();
        if (!existed_) {
            // Only empty: a key of the company's other programs stays.
            if (!parentExisted_) RegDeleteKeyA(HKEY_CURRENT_USER, mPARENT);
            return;
        }
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, launcherSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                            nullptr, &key, nullptr) != ERROR_SUCCESS) {
            ADD_FAILURE() << "the launcher's registry key could not be put back";
            return;
        }
        for (const SavedValue& value : saved_)
            RegSetValueExA(key, value.name.c_str(), 0, value.type, value.data.data(),
                           static_cast<DWORD>(value.data.size()));
        RegCloseKey(key);
    }

private:
    static constexpr const char* mPARENT = "Software\\Corvid Software";

    static bool exists(const char* path) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

    // Walks the values by index until the enumeration fails, which is also how it ends after the
    // last one. The enumeration gives the name, type and size, and a second call by name fetches
    // the data.
    static std::vector<SavedValue> readValues(HKEY key) {
        std::vector<SavedValue> values;
        for (DWORD index = 0;; ++index) {
            // A value name has at most 16383 characters, so this holds the longest one with its
            // terminating zero.
            char name[16384];
            // Set again for each value, because the call replaces the buffer's size with the
            // length of the name it found.
            DWORD nameLength = sizeof(name), type = 0, size = 0;
            if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
            SavedValue value{std::string(name, nameLength), type, std::vector<BYTE>(size)};
            if (RegQueryValueExA(key, value.name.c_str(), nullptr, &value.type, value.data.data(), &size) ==
                ERROR_SUCCESS) {
                value.data.resize(size);
                values.push_back(value);
            }
        }
        return values;
    }

    // The key's values, then the key itself (the launcher makes no subkeys).
    static void remove() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, launcherSettingsKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
        // readValues() has finished its list before the first deletion. Deleting during the
        // enumeration would shift the indexes and skip values.
        for (const SavedValue& value : readValues(key)) RegDeleteValueA(key, value.name.c_str());
        RegCloseKey(key);
        const LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, launcherSettingsKey);
        EXPECT_EQ(ERROR_SUCCESS, result) << "the launcher's registry key could not be removed";
    }

    bool parentExisted_ = false;
    bool existed_ = false;
    std::vector<SavedValue> saved_;
};

// A child process can use a handle only if it was opened as inheritable. The wide sharing lets the
// test read or delete the file while the program still has it open.
HANDLE openInheritable(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void appendToFile(const std::string& path, const std::string& text) {
    // Append access puts the text at the end of the file, and OPEN_ALWAYS makes the file on first
    // use.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "could not write to " << path;
        return;
    }
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

// The order of the members is a rule. The desktop lock is taken before the registry key is touched
// and, as members are destroyed in reverse, released only after the key has been put back.
struct LauncherSandbox::Session {
    SharedDesktopLock desktop;
    SettingsKeyScope settings;
};

const char* const sandbox::mPROGRAM = "Marlin.exe";
const char* const sandbox::mMODULE_SUFFIX = ".dll";
const bool sandbox::mNAMES_IGNORE_CASE = true;

std::vector<std::string> sandbox::programFiles(const std::string& binDirectory) {
    std::vector<std::string> files = {"Marlin.exe", "Platform.dll", "libstdc++-6.dll", "libwinpthread-1.dll"};
    // The compiler's support library: with structured exception unwinding on x86_64, with DWARF
    // unwinding on i686.
    for (const char* support : {"libgcc_s_seh-1.dll", "libgcc_s_dw2-1.dll"})
        if (GetFileAttributesA((binDirectory + "/" + support).c_str()) != INVALID_FILE_ATTRIBUTES)
            files.push_back(support);
    return files;
}

Environment sandbox::baseEnvironment(const std::string&) { return {}; }

// The block is a run of zero-terminated entries closed by an empty one, so each step skips an
// entry and its zero. The result is empty when the system gives no block.
std::vector<std::string> sandbox::inheritedEnvironment() {
    std::vector<std::string> variables;
    char* block = GetEnvironmentStringsA();
    if (!block) return variables;
    for (const char* entry = block; *entry; entry += strlen(entry) + 1) variables.push_back(entry);
    FreeEnvironmentStringsA(block);
    return variables;
}

LauncherProcess sandbox::startProcess(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                                      const std::string& directory, const std::string& errorPath) {
    LauncherProcess process;
    process.errorPath = errorPath;
    // Marlin.exe writes what it prints to %APPDATA%\Marlin\Marlin.log: each run has a folder of
    // its own for it.
    const std::string appData = errorPath + ".appdata";
    CreateDirectoryA(appData.c_str(), nullptr);
    process.consoleLogPath = appData + "/Marlin/Marlin.log";
    std::vector<const char*> pointers;
    for (const std::string& word : words) pointers.push_back(word.c_str());
    std::string commandLine = quoteArguments(static_cast<int>(pointers.size()), pointers.data());
    std::string block;
    // Drops an inherited APPDATA in any letter case, since Windows ignores case in names:
    // "AppData=C:\x" goes too. Adding the character '\0' really appends a zero byte, where the
    // string "\0" would append nothing.
    for (const std::string& variable : environment)
        if (_strnicmp(variable.c_str(), "APPDATA=", 8) != 0) block += variable + '\0';
    block += "APPDATA=" + appData + '\0';
    // The second zero in a row ends the whole block.
    block += '\0';

    // Appends only, so the message boxes written by wait() land after what the program wrote.
    HANDLE error = openInheritable(errorPath, FILE_APPEND_DATA | SYNCHRONIZE, CREATE_ALWAYS);
    HANDLE input = openInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE output = openInheritable("NUL", GENERIC_WRITE, OPEN_EXISTING);
    if (error == INVALID_HANDLE_VALUE || input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "the standard handles of the program could not be opened";
    } else {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        // Without this flag the three handles below are ignored.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = output;
        startup.hStdError = error;
        PROCESS_INFORMATION started = {};
        // The command line is passed as a writable buffer, as the call's signature requires. On
        // failure process.handle stays 0, which wait() answers with -2000.
        if (CreateProcessA(words[0].c_str(), &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, &block[0],
                           directory.c_str(), &startup, &started)) {
            // Only the process handle is kept; wait() closes it.
            CloseHandle(started.hThread);
            process.handle = reinterpret_cast<intptr_t>(started.hProcess);
            process.id = started.dwProcessId;
        } else {
            ADD_FAILURE() << "CreateProcessA failed with error " << GetLastError();
        }
    }
    // The child has its own inherited copies, so these are closed whether or not it started.
    for (HANDLE handle : {error, input, output})
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return process;
}

// ExitProcess(-1) is read back as 0xFFFFFFFF, which wait() casts to -1 again, so the code needs no
// change here.
int exitCodeFor(int code) { return code; }

LauncherSandbox::LauncherSandbox(const std::vector<std::string>& modules)
    : session_(new Session), directory_(sandbox::makeSandbox(modules)) {
    CreateDirectoryA(configDirectory().c_str(), nullptr);
}

// The directory goes first; session_ is destroyed after this body, so the desktop lock is still
// held during the removal.
LauncherSandbox::~LauncherSandbox() { removeDirectoryTree(directory_); }

int LauncherSandbox::wait(LauncherProcess& process) {
    if (process.handle == 0) return -2000;
    HANDLE handle = reinterpret_cast<HANDLE>(process.handle);
    std::set<void*> answered;
    const DWORD started = GetTickCount();
    int result = -2000;
    for (;;) {
        const DWORD waited = WaitForSingleObject(handle, mPOLL_MS);
        // Looked for before the result of the wait is judged, so there is one more look after the
        // program has ended.
        const std::string said = answerMessageBoxesOf(process.id, &answered);
        // The boxes get a file of their own beside the error file; a run that showed none has no
        // such file.
        if (!said.empty()) appendToFile(process.errorPath + ".boxes", said);
        if (waited == WAIT_OBJECT_0) {
            DWORD code = 0;
            if (GetExitCodeProcess(handle, &code)) result = static_cast<int>(code);
            break;
        }
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000100 gives 0x200, or 512 ms. A failed wait also stops the program.
        if (waited != WAIT_TIMEOUT || GetTickCount() - started > mRUN_TIMEOUT_MS) {
            TerminateProcess(handle, mKILLED_EXIT_CODE);
            // TerminateProcess returns before the process is gone. Waiting for its end lets go of
            // its files, which the removal of the sandbox directory depends on.
            WaitForSingleObject(handle, INFINITE);
            break;
        }
    }
    CloseHandle(handle);
    // A second wait() on the same process then returns -2000 instead of using a closed handle.
    process.handle = 0;
    return result;
}

InstanceLockBlocker::InstanceLockBlocker(const LauncherSandbox&) {
    // The launcher's mutex name, taken by an event: CreateMutexA then fails (ERROR_INVALID_HANDLE).
    holder_ = CreateEventA(nullptr, TRUE, FALSE, "{3F2A91C4-5B7E-4d08-9A6C-E1B4D7F20C35}");
    // The event cannot be made while a mutex of that name exists, for example from a running
    // launcher; the blocker then reports a failure here.
    EXPECT_NE(nullptr, holder_) << "error " << GetLastError();
}

InstanceLockBlocker::~InstanceLockBlocker() {
    if (holder_) CloseHandle(holder_);
}
