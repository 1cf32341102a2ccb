/*
 * Serves the GUI library's engine calls from memory or disk and logs what was asked for. The
 * static service functions carry no object argument, so they reach their engine through `active`,
 * set by the constructor and cleared by the destructor. A test fills files and variables, calls
 * start() to hand over the table, and reads the logs and counters afterwards. Both file loaders go
 * through findFile and move the shared clock `now` by their set delay.
 */
#include "FakeEngine.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "GUI/Library/GUIExports.h"
#include "Platform/Memory.h"
#include "Platform/Time.h"

FakeEngine* FakeEngine::active = nullptr;
uint32_t FakeEngine::now = 0;

namespace {
std::string lower(const std::string& text) {
    std::string result = text;
    // tolower is undefined for negative values, so bytes above 127 have to arrive as unsigned
    // char.
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}
}  // namespace

FakeConsoleVariable::FakeConsoleVariable(int kindValue, const std::string& textValue)
    : kind(kindValue), text(textValue) {}

void FakeConsoleVariable::setBoolean(bool value) {
    // Only `number` changes in the setters; getString keeps returning the text given at creation.
    number = value ? 1.0 : 0.0;
    ++sets;
}

void FakeConsoleVariable::setInteger(int value) {
    number = value;
    ++sets;
}

void FakeConsoleVariable::setFloat(float value) {
    number = value;
    ++sets;
}

FakeEngine::FakeEngine() : services{} {
    services.version = GUIEngineServices::VERSION;
    services.size = GUIEngineServices::SIZE;
    services.consolePrintf = &FakeEngine::consolePrintf;
    services.executeCommand = &FakeEngine::executeCommand;
    services.findConsoleVariable = &FakeEngine::findConsoleVariable;
    services.loadFileTemporary = &FakeEngine::loadFileTemporary;
    services.loadFile = &FakeEngine::loadFile;
    services.freeFile = &FakeEngine::freeFile;
    services.resolveFilePath = &FakeEngine::resolveFilePath;
    active = this;
    // The clock is static and would otherwise carry on from the engine before; each new engine
    // starts it at 1000.
    now = 1000;
    setTimeSource(&FakeEngine::clock);
    setRealTimeSource(&FakeEngine::clock);
}

FakeEngine::~FakeEngine() {
    // Shutdown has to run while `active` is still set: freeFile does nothing without it, and
    // buffers given back would stay counted as outstanding.
    stop();
    setTimeSource(nullptr);
    setRealTimeSource(nullptr);
    // A newer engine may have taken over, and destroying the older one must not detach it.
    if (active == this) active = nullptr;
}

FakeEngine* FakeEngine::current() { return active; }

bool FakeEngine::start() {
    GUIApiTable api{};
    if (!GUI_api(static_cast<int>(GUIApiTable::VERSION), static_cast<int>(GUIApiTable::SIZE), &api)) return false;
    if (!api.GUI_init(&services)) return false;
    // Set only once GUI_init has accepted, so stop() after a refused start does nothing.
    started = true;
    guiManager = api.GUI_getManager();
    return true;
}

void FakeEngine::stop() {
    // Makes a second call harmless, as when a test stops the engine and the destructor does so
    // again.
    if (!started) return;
    GUIApiTable api{};
    GUI_api(static_cast<int>(GUIApiTable::VERSION), static_cast<int>(GUIApiTable::SIZE), &api);
    api.GUI_shutdown();
    started = false;
    guiManager = nullptr;
}

void FakeEngine::addFile(const std::string& path, const std::string& content) { files[lower(path)] = content; }

// Memory files win over disk files of the same path. `content` is left alone when nothing is
// found.
bool FakeEngine::findFile(const std::string& path, std::string& content) const {
    auto found = files.find(lower(path));
    if (found != files.end()) {
        content = found->second;
        return true;
    }
    // With no root set, "/" + path would name a file at the top of the file system.
    if (root.empty()) return false;
    // Binary mode keeps CR LF line ends and the byte count as they are on disk.
    std::ifstream in(root + "/" + path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    content = bytes.str();
    return true;
}

FakeConsoleVariable* FakeEngine::addConsoleVariable(const std::string& name, int kind, const std::string& text,
                                                    double number) {
    auto variable = std::make_unique<FakeConsoleVariable>(kind, text);
    variable->number = number;
    // The map owns the variable, and this pointer is for the test. Adding the same name again
    // destroys the earlier variable, so pointers to it must not be used any more.
    FakeConsoleVariable* result = variable.get();
    variables[name] = std::move(variable);
    return result;
}

int FakeEngine::lookups(const std::string& name) const {
    auto found = lookupCounts.find(name);
    return found == lookupCounts.end() ? 0 : found->second;
}

std::vector<std::string> FakeEngine::consoleLinesWith(const std::string& part) const {
    std::vector<std::string> result;
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) result.push_back(line);
    }
    return result;
}

void FakeEngine::clearConsole() {
    consoleText.clear();
    lines.clear();
}

void FakeEngine::setTime(uint32_t ms) { now = ms; }

void FakeEngine::advanceTime(uint32_t ms) { now += ms; }

uint32_t FakeEngine::clock() { return now; }

void FakeEngine::consolePrintf(const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    // Longer output is cut to 4095 characters plus the terminator. One call makes one entry in
    // `lines`, even if its text holds several line ends or none.
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (!active) return;
    active->consoleText += text;
    active->lines.emplace_back(text);
}

void FakeEngine::executeCommand(const char* text) {
    if (active) active->commandLines.emplace_back(text ? text : "");
}

ConsoleVariable* FakeEngine::findConsoleVariable(const char* name) {
    if (!active) return nullptr;
    const std::string key = name ? name : "";
    // Counted before the search, so lookups of unknown names show up too. A null name counts as
    // "".
    ++active->lookupCounts[key];
    active->lookedUp.push_back(key);
    auto found = active->variables.find(key);
    return found == active->variables.end() ? nullptr : found->second.get();
}

char* FakeEngine::loadFileTemporary(const char* path, int* size) {
    if (!active) return nullptr;
    ++active->temporaryCount;
    // The delay passes for failed loads as well.
    now += active->temporaryDelay;
    active->temporaryRequests.emplace_back(path ? path : "");
    std::string content;
    if (!path || !active->findFile(path, content)) {
        if (size) *size = 0;
        return nullptr;
    }
    // Growing the vector later moves only the owning pointers, so addresses already handed out
    // stay valid. A file "abc" gets four bytes, a b c X, with a reported size of 3.
    auto bytes = std::make_unique<char[]>(content.size() + 1);
    memcpy(bytes.get(), content.data(), content.size());
    bytes[content.size()] = 'X';  // not a terminator: the GUI must copy by size
    char* result = bytes.get();
    active->temporaries.push_back(std::move(bytes));
    if (size) *size = static_cast<int>(content.size());
    return result;
}

char* FakeEngine::loadFile(const char* path, int* size) {
    if (!active) return nullptr;
    ++active->loadFileCount;
    now += active->loadDelay;
    std::string content;
    if (!path || !active->findFile(path, content)) {
        if (size) *size = 0;
        return nullptr;
    }
    // An empty file still gets a one-byte block with size 0, which keeps it distinct from a
    // missing file, where the result is null.
    char* buffer = static_cast<char*>(mallocx(content.size() > 0 ? content.size() : 1, "FakeEngine"));
    memcpy(buffer, content.data(), content.size());
    ++active->outstanding;
    if (size) *size = static_cast<int>(content.size());
    return buffer;
}

// The GUI may hand back its own replacement of the buffer (a base-library block too).
void FakeEngine::freeFile(char* buffer) {
    if (!active) return;
    ++active->freeFileCount;
    --active->outstanding;
    freex(buffer);
}

// Tells only whether the file can be found: `path` is not rewritten, no call is counted and the
// clock stands still.
int FakeEngine::resolveFilePath(char* path, int) {
    if (!active || !path) return 0;
    std::string content;
    return active->findFile(path, content) ? 1 : 0;
}
