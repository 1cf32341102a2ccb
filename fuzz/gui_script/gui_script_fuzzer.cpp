// Feeds arbitrary bytes to the GUI library as a definition file: through !include and
// !define expansion, the definition reader, and then the actions the definition declares
// (ON_CLOSE and every action in the table), all through the library's services table.
//
// The input is split at 0x01 bytes into up to four files: the first is the definition, and an
// !include of any name fetches one of the files, chosen from the name's bytes, so includes of
// themselves, of each other and of missing files all occur.
//
// The fake engine stays for the whole run; per input only a fresh renderer (materials and
// textures by name, as the tests' recording renderer makes them) replaces the last one, so
// nothing an input loaded outlives it. Sounds go to a listener instead of the platform's mixer.
// The expanded text is limited to 32 KB instead of the game's 1 MB, and the calls one action
// starts to 500 instead of 10 000 (see TEXT_LIMIT and CALL_LIMIT).
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GUI/Actions/BuiltIn/GUISoundPlayer.h"
#include "GUI/Actions/GUIAction.h"
#include "GUI/Actions/GUIActionTable.h"
#include "GUI/Actions/GUIBuiltInActions.h"
#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Library/GUIExports.h"
#include "GUI/Library/Services.h"
#include "GUI/Script/GUIScriptExpander.h"
#include "Interfaces/ConsoleVariable.h"
#include "Platform/Memory.h"
#include "support/FakeDisplaySettings.h"
#include "support/RecordingRenderer.h"

namespace {

// The files of the running input; everything is allocated and freed within one run, so
// libFuzzer's leak check has nothing to chase.
std::vector<std::string>* files = nullptr;

class FuzzConsoleVariable : public ConsoleVariable {
public:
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
    void setBoolean(bool value) override { number = value; }
    void setInteger(int value) override { number = value; }
    void setFloat(float value) override { number = value; }
    void slot15() override {}
    void slot16() override {}
    bool getBoolean() override { return number != 0.0f; }
    int getInteger() override { return static_cast<int>(number > 1e9f || number < -1e9f ? 0.0f : number); }
    float getFloat() override { return number; }
    const char* getString() override { return "console text"; }

    int kind = 0;
    float number = 0.0f;
};

FuzzConsoleVariable consoleVariables[4];

void consolePrintf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
}

void executeCommand(const char*) {}

// Names starting with "cv" are console variables, their kind taken from the next character.
ConsoleVariable* findConsoleVariable(const char* name) {
    if (!name || name[0] != 'c' || name[1] != 'v') return nullptr;
    FuzzConsoleVariable& variable = consoleVariables[static_cast<unsigned char>(name[2]) % 4];
    variable.kind = static_cast<unsigned char>(name[2]) % 4;
    return &variable;
}

const std::string* pick(const char* name) {
    unsigned sum = 0;
    for (const char* c = name; *c; ++c) sum += static_cast<unsigned char>(*c);
    if (sum % 5 == 4) return nullptr;  // a missing file
    return &(*files)[sum % files->size()];
}

char* loadFileTemporary(const char* path, int* size) {
    const std::string* file = path ? pick(path) : nullptr;
    if (!file) {
        *size = 0;
        return nullptr;
    }
    *size = static_cast<int>(file->size());
    return const_cast<char*>(file->data());
}

char* loadFile(const char*, int* size) {
    const std::string& main = (*files)[0];
    char* buffer = static_cast<char*>(mallocx(main.size() + 1, "FuzzEngine"));
    memcpy(buffer, main.data(), main.size());
    *size = static_cast<int>(main.size());
    return buffer;
}

void freeFile(char* buffer) { freex(buffer); }

int resolveFilePath(char*, int) { return 0; }

// Nested macros and includes take an input of a few KB to the expansion's size limit in a few
// steps, and every directive after that copies and searches the whole text: at the game's limit
// (1 MB) that was most of the run's time and reached nothing new. Four times the largest input
// still meets the limit, through the same paths, at a small part of the cost.
constexpr size_t TEXT_LIMIT = 32 * 1024;
// Likewise actions that call each other several times per line start the game's 10 000 calls
// from every action the harness runs; a few hundred still meet the budget, and the nesting
// limit nine calls deep, through the same paths.
constexpr int CALL_LIMIT = 500;

GUIApiTable api;
FakeDisplaySettings display;

void playNoSound(const char*) {}

bool start() {
    static GUIEngineServices table = [] {
        GUIEngineServices t{};
        t.version = GUIEngineServices::VERSION;
        t.size = GUIEngineServices::SIZE;
        t.consolePrintf = &consolePrintf;
        t.executeCommand = &executeCommand;
        t.findConsoleVariable = &findConsoleVariable;
        t.loadFileTemporary = &loadFileTemporary;
        t.loadFile = &loadFile;
        t.freeFile = &freeFile;
        t.resolveFilePath = &resolveFilePath;
        t.renderFeatures = &display;
        RecordingRenderer renderer;  // for its words only: each input installs its own
        renderer.install(t);
        return t;
    }();
    GUISetSoundFunction(&playNoSound);
    GUIScriptExpander::setTextSizeLimit(TEXT_LIMIT);
    GUICommand::setCallLimit(CALL_LIMIT);
    return GUI_api(1, 20, &api) == 1 && api.GUI_init(&table) == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = start();
    if (!started) return 0;

    std::vector<std::string> inputFiles(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0x01 && inputFiles.size() < 4) {
            inputFiles.emplace_back();
        } else {
            inputFiles.back().push_back(static_cast<char>(data[i]));
        }
    }
    files = &inputFiles;
    RecordingRenderer renderer;
    renderer.setRecording(false);
    renderer.install(services);  // the library's own copy of the table

    GUI* gui = new GUI();
    gui->initialize("fuzz.txt", true);
    // Run what the definition declared: its own actions with no arguments, then ON_CLOSE.
    // The library's actions are reached through the GUI_COMMAND lines of those.
    GUIActionTable* table = gui->getActionTable();
    for (int i = 0; table && i < table->getCount(); ++i) {
        GUIAction* action = table->getAction(i);
        bool builtIn = false;
        for (int k = 0; k < GUIBuiltInActions::mCOUNT; ++k)
            builtIn |= action->isSameActionName(GUIBuiltInActions::getName(k));
        if (!builtIn) action->run(gui);
    }
    gui->setExitGUI(true);
    delete gui;
    files = nullptr;
    if (!renderer.errors().empty()) {
        fprintf(stderr, "renderer misused: %s\n", renderer.errors().front().c_str());
        abort();
    }
    return 0;
}
