#pragma once
// What the launcher's tests need of the system they run on, in one form for Linux and Windows.
#include <memory>
#include <string>

// Sets an environment variable of this process (or, with a null value, removes it) until the
// end of the scope, then puts back what was there.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const std::string& name, const char* value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name_;
    std::string saved_;
    bool hadValue_ = false;
};

// A new, empty folder in the temporary directory, its name starting with `prefix`, usable by
// its owner only. Empty when none could be made.
std::string makeTemporaryDirectory(const std::string& prefix);
// Removes the folder and everything in it; what cannot be removed is left.
void removeDirectoryTree(const std::string& path);
// Copies a program or library, keeping it executable; false when it could not be copied.
bool copyProgramFile(const std::string& from, const std::string& to);

// Answers this process's message boxes while it exists, each with its first button, and writes
// each to standard error as "caption: text" on a line of its own: what our Linux stand-in does
// itself when there is no display. Tests read message boxes alike on both systems through it.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// Held by a test that uses what every program of a Windows session shares: the desktop's
// foreground window, focus and cursor clip, named kernel objects such as the launcher's
// single-instance mutex, and the user's registry. Test programs run side by side; those holding
// it run one at a time. On Linux each process has these to itself and nothing is held.
class SharedDesktopLock {
public:
    SharedDesktopLock();
    ~SharedDesktopLock();
    SharedDesktopLock(const SharedDesktopLock&) = delete;
    SharedDesktopLock& operator=(const SharedDesktopLock&) = delete;

private:
    void* mutex_ = nullptr;
};

#if defined(_WIN32)
#include <set>

// Answers, with their first button, the message boxes that the process `processId` shows now
// and that are not in `answered` yet (each is added); returns what they said, "caption: text"
// and a line end each.
std::string answerMessageBoxesOf(unsigned long processId, std::set<void*>* answered);
#endif
