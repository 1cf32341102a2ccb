#include "launcher/tests/TestSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

void setVariable(const std::string& name, const char* value) {
#if defined(_WIN32)
    // An empty value removes the variable here, as the C runtime has no other way.
    _putenv_s(name.c_str(), value ? value : "");
#else
    if (value) setenv(name.c_str(), value, 1);
    else unsetenv(name.c_str());
#endif
}

}  // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const std::string& name, const char* value) : name_(name) {
    const char* old = getenv(name.c_str());
    hadValue_ = old != nullptr;
    saved_ = old ? old : "";
    setVariable(name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() { setVariable(name_, hadValue_ ? saved_.c_str() : nullptr); }

std::string makeTemporaryDirectory(const std::string& prefix) {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) return "";
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        snprintf(suffix, sizeof(suffix), "%08x", static_cast<unsigned>(random()));
        const fs::path directory = temporary / (prefix + suffix);
        // False when the name is taken: another try with another name.
        if (!fs::create_directory(directory, error)) continue;
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, error);
        return directory.string();
    }
    return "";
}

void removeDirectoryTree(const std::string& path) {
    if (path.empty()) return;
    std::error_code error;
    fs::remove_all(path, error);
}

bool copyProgramFile(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) return false;
    fs::permissions(to, fs::perms::owner_all, fs::perm_options::add, error);
    return !error;
}

#if defined(_WIN32)

namespace {

// A message box is a dialog of the system's dialog class; its text is the static control that
// has text (the one beside it holds the icon).
constexpr const char* mDIALOG_CLASS = "#32770";
constexpr UINT mANSWER_TIMEOUT_MS = 1000;

std::string windowText(HWND window) {
    char text[1024] = "";
    DWORD_PTR length = 0;
    // Sent, so that the text comes from the window's own thread (another process's too).
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             mANSWER_TIMEOUT_MS, &length))
        return "";
    return std::string(text, length < sizeof(text) ? length : sizeof(text) - 1);
}

std::string className(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

struct Search {
    DWORD processId;
    std::vector<HWND> dialogs;
};

BOOL CALLBACK collectDialog(HWND window, LPARAM parameter) {
    Search& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) && className(window) == mDIALOG_CLASS)
        search.dialogs.push_back(window);
    return TRUE;
}

BOOL CALLBACK findMessageText(HWND child, LPARAM parameter) {
    std::string& text = *reinterpret_cast<std::string*>(parameter);
    if (_stricmp(className(child).c_str(), "Static") != 0) return TRUE;
    text = windowText(child);
    return text.empty();
}

}  // namespace

std::string answerMessageBoxesOf(unsigned long processId, std::set<void*>* answered) {
    Search search{processId, {}};
    EnumWindows(collectDialog, reinterpret_cast<LPARAM>(&search));
    std::string said;
    for (HWND dialog : search.dialogs) {
        if (!answered->insert(dialog).second) continue;
        std::string text;
        EnumChildWindows(dialog, findMessageText, reinterpret_cast<LPARAM>(&text));
        said += windowText(dialog) + ": " + text + "\n";
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return said;
}

struct MessageBoxAnswerer::Watch {
    std::atomic<bool> stop{false};
    std::thread thread;
};

MessageBoxAnswerer::MessageBoxAnswerer() : watch_(new Watch) {
    Watch* watch = watch_.get();
    watch->thread = std::thread([watch] {
        std::set<void*> answered;
        while (!watch->stop) {
            const std::string said = answerMessageBoxesOf(GetCurrentProcessId(), &answered);
            if (!said.empty()) {
                fputs(said.c_str(), stderr);
                fflush(stderr);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    watch_->stop = true;
    watch_->thread.join();
}

namespace {

constexpr const char* mDESKTOP_LOCK_NAME = "MarlinLauncherTests-SharedDesktop";
// Less than the time CTest gives one test, so a lock never freed fails the waiting test.
constexpr DWORD mDESKTOP_LOCK_WAIT_MS = 240000;

}  // namespace

SharedDesktopLock::SharedDesktopLock() {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, mDESKTOP_LOCK_NAME);
    if (!mutex) {
        ADD_FAILURE() << "the shared desktop lock could not be made, error " << GetLastError();
        return;
    }
    // Abandoned by a test program that ended while holding it: the lock is ours all the same.
    const DWORD result = WaitForSingleObject(mutex, mDESKTOP_LOCK_WAIT_MS);
    if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) {
        ADD_FAILURE() << "the shared desktop lock was not freed within " << mDESKTOP_LOCK_WAIT_MS << " ms";
        CloseHandle(mutex);
        return;
    }
    mutex_ = mutex;
}

SharedDesktopLock::~SharedDesktopLock() {
    if (!mutex_) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

#else  // Linux: the stand-in writes its message boxes itself, and nothing is shared.

struct MessageBoxAnswerer::Watch {};

MessageBoxAnswerer::MessageBoxAnswerer() = default;
MessageBoxAnswerer::~MessageBoxAnswerer() = default;

SharedDesktopLock::SharedDesktopLock() = default;
SharedDesktopLock::~SharedDesktopLock() = default;

#endif
