#pragma once
// A stand-in for the engine behind the GUI library's services table, for tests that drive the
// library through its boundary (GUI_api, GUI_init, GUI_shutdown).
//
//  - Files: added in memory (`addFile`) or read from a folder on disk (`setRoot`), matched
//    ignoring case. loadFile hands out a base-library block holding exactly the file's bytes
//    (no terminating NUL, as an engine may); loadFileTemporary hands out engine-owned bytes
//    that stay valid until the engine is destroyed. Every call is counted, and loadFile
//    buffers not given back through freeFile are counted by `outstandingFiles`.
//  - Console: every consolePrintf text is kept (`console`, `consoleLines`), every
//    executeCommand text too (`commands`).
//  - Console variables: `addConsoleVariable` creates one that findConsoleVariable returns;
//    lookups are counted per name.
//  - Clock: `setTime`/`advanceTime` drive both of the base library's clocks exactly
//    (setTimeSource, setRealTimeSource).
//
// Only one FakeEngine is active at a time (the services are plain functions).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Interfaces/ConsoleVariable.h"
#include "Interfaces/GUIEngineServices.h"

class GUIManagerAPI;

class FakeConsoleVariable final : public ConsoleVariable {
public:
    FakeConsoleVariable(int kind, const std::string& text);

    void slot0() override {}
    void slot1() override {}
    void slot2() override {}
    void slot3() override {}
    void slot4() override {}
    void slot5() override {}
    void slot6() override {}
    bool isKind(int asked) override { return asked == kind; }
    void slot8() override {}
    void slot9() override {}
    void slot10() override {}
    void slot11() override {}
    void setBoolean(bool value) override;
    void setInteger(int value) override;
    void setFloat(float value) override;
    void slot15() override {}
    void slot16() override {}
    bool getBoolean() override { return number != 0.0; }
    int getInteger() override { return static_cast<int>(number); }
    float getFloat() override { return static_cast<float>(number); }
    const char* getString() override { return text.c_str(); }

    // What the engine side sees and sets directly.
    int kind;
    double number = 0.0;
    std::string text;
    int sets = 0;  // set calls made by the GUI
};

class FakeEngine {
public:
    FakeEngine();
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    // The services table this engine offers (handshake words filled in); tests may replace
    // entries before `start`.
    GUIEngineServices& table() { return services; }
    // GUI_api + GUI_init with the table; false when either refuses.
    bool start();
    // GUI_shutdown (when started).
    void stop();
    GUIManagerAPI* manager() const { return guiManager; }

    void setRoot(const std::string& folder) { root = folder; }
    void addFile(const std::string& path, const std::string& content);

    FakeConsoleVariable* addConsoleVariable(const std::string& name, int kind, const std::string& text = "",
                                            double number = 0.0);
    int lookups(const std::string& name) const;
    const std::vector<std::string>& lookupNames() const { return lookedUp; }

    const std::string& console() const { return consoleText; }
    const std::vector<std::string>& consoleLines() const { return lines; }
    // The console lines that contain `part`.
    std::vector<std::string> consoleLinesWith(const std::string& part) const;
    void clearConsole();
    const std::vector<std::string>& commands() const { return commandLines; }

    int loadFileCalls() const { return loadFileCount; }
    int loadFileTemporaryCalls() const { return temporaryCount; }
    const std::vector<std::string>& temporaryNames() const { return temporaryRequests; }
    int freeFileCalls() const { return freeFileCount; }
    // loadFile buffers not (yet) given back through freeFile.
    int outstandingFiles() const { return outstanding; }

    // Each loadFile / loadFileTemporary call moves the clock on by this much, so that load
    // timings come out exactly.
    void setFileDelays(uint32_t loadFileMs, uint32_t temporaryMs) {
        loadDelay = loadFileMs;
        temporaryDelay = temporaryMs;
    }

    static void setTime(uint32_t ms);
    static void advanceTime(uint32_t ms);

    static FakeEngine* current();

private:
    bool findFile(const std::string& path, std::string& content) const;

    static void consolePrintf(const char* format, ...);
    static void executeCommand(const char* text);
    static ConsoleVariable* findConsoleVariable(const char* name);
    static char* loadFileTemporary(const char* path, int* size);
    static char* loadFile(const char* path, int* size);
    static void freeFile(char* buffer);
    static int resolveFilePath(char* path, int capacity);
    static uint32_t clock();

    GUIEngineServices services;
    bool started = false;
    GUIManagerAPI* guiManager = nullptr;
    std::string root;
    std::map<std::string, std::string> files;  // keys in lower case
    std::map<std::string, std::unique_ptr<FakeConsoleVariable>> variables;
    std::map<std::string, int> lookupCounts;
    std::vector<std::string> lookedUp;
    std::string consoleText;
    std::vector<std::string> lines;
    std::vector<std::string> commandLines;
    std::vector<std::unique_ptr<char[]>> temporaries;
    std::vector<std::string> temporaryRequests;
    int outstanding = 0;
    int loadFileCount = 0;
    int temporaryCount = 0;
    int freeFileCount = 0;
    uint32_t loadDelay = 0;
    uint32_t temporaryDelay = 0;

    static FakeEngine* active;
    static uint32_t now;
};
