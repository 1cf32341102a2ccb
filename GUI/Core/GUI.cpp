// The GUI object: loading (initialize, the definition reader and its own top-level blocks),
// the command pool and string table, the exit request and destruction.
#include "GUI/Core/GUI.h"

#include "Containers/FreeList.h"
#include "Containers/StringTable.h"
#include "GUI/Actions/GUIAction.h"
#include "GUI/Actions/GUIActionTable.h"
#include "GUI/Actions/GUIActionUserDefined.h"
#include "GUI/Actions/GUIBuiltInActions.h"
#include "GUI/Actions/GUICommand.h"
#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Script/GUIScriptExpander.h"
#include "GUI/Variables/GUIVariable.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "Platform/Time.h"

namespace {

struct FlagWord {
    const char* word;
    uint32_t bit;
};

constexpr FlagWord kFlagWords[] = {
    {"USE_CURSOR", 0x01}, {"USE_INPUT", 0x02}, {"BLOCK_INPUT", 0x08}, {"BLOCK_FRAME", 0x10},
    {"PAUSE", 0x20},      {"UNIQUE", 0x40},    {"DYNAMIC", 0x80},
};

bool isWord(const char* token, const char* word) { return token && StringsIdentical(token, word); }

// A buffer from loadFile holds `size` bytes and is not promised to end in NUL; the expansion
// and the reader need one. An unreadable file reads as an empty text of our own.
char* terminatedText(char* buffer, int size) {
    const size_t length = size > 0 ? static_cast<size_t>(size) : 0;
    if (!buffer) {
        char* empty = static_cast<char*>(mallocx(1, "GUI::New"));
        empty[0] = '\0';
        return empty;
    }
    if (sizex(buffer) <= length) buffer = static_cast<char*>(reallocx(buffer, length + 1));
    buffer[length] = '\0';
    return buffer;
}

}  // namespace

void* GUI::operator new(size_t size) { return mallocx(size, "GUI::New"); }

void GUI::operator delete(void* block) { freex(block); }

// Every pointer starts null as well, so that destroying a GUI that never loaded is safe.
GUI::GUI()
    : flags(0),
      initialized(false),
      exitGUI(false),
      reSource(false),
      currentScreen(0),
      screenCapacity(0),
      screenCount(0),
      screens(nullptr),
      onClose(nullptr),
      fadeOutTime(0.0f),
      fadeStartTime(0),
      fading(false),
      targetScreen(0),
      actionTable(nullptr),
      parser(nullptr),
      resourceManager(nullptr),
      variableManager(nullptr),
      cursor(nullptr),
      stringTable(nullptr),
      commandPool(nullptr),
      mouseX(0),
      mouseY(0) {}

void GUI::initialize(const char* fileName, bool) {
    if (initialized) {
        variableManager->sort();
        return;
    }
    initialized = true;
    flags = 0;
    exitGUI = false;
    reSource = false;
    fading = false;
    currentScreen = 0;

    commandPool = newTagged<FreeList>("GUI::New");
    stringTable = newTagged<StringTable>("GUI::New");
    stringTable->initialize(StringTable::CASE_SENSITIVE, 5, 5, StringTable::GROW_BY_INCREMENT);

    const char* name = fileName ? fileName : "";

    // The file and its two expansion steps, each timed for the load message.
    uint32_t start = getRealTime();
    int size = 0;
    char* text = services.loadFile(name, &size);
    // Without a file the GUI reads an empty text of its own, which the engine never sees.
    const bool fromEngine = text != nullptr;
    if (!fromEngine) services.consolePrintf("GUI Config file[%s] could not be loaded.\n", name);
    text = terminatedText(text, size);
    GUIScriptExpander::readNulBytesAsLineEnds(text, size > 0 ? static_cast<size_t>(size) : 0, name);
    const uint32_t loadTime = diffTime(start, getRealTime());

    start = getRealTime();
    includeExpansion(&text, name);
    const uint32_t includeTime = diffTime(start, getRealTime());

    start = getRealTime();
    defineExpansion(&text);
    const uint32_t defineTime = diffTime(start, getRealTime());

    services.consolePrintf("GUI Config file[%s] expands to [%d] bytes.\n", name, static_cast<int>(strlenx(text)));
    services.consolePrintf("GUI Config file load time[%d]ms  Include expansion[%d]ms  Define expansion[%d]ms\n",
                           static_cast<int>(loadTime), static_cast<int>(includeTime), static_cast<int>(defineTime));

    actionTable = newTagged<GUIActionTable>("GUI::New");
    actionTable->initialize(this);
    parser = newTagged<GUIParser>("GUI::New");
    parser->initialize();
    createResourceManager();
    variableManager = newTagged<GUIVariableManager>("GUI::New");
    variableManager->initialize();
    parser->setParseData(text, -1);

    GUIBuiltInActions::introduceBuiltInGUIActions(actionTable);

    start = getRealTime();
    parseGUIDef();
    services.consolePrintf("GUI populated in [%d] ms\n", static_cast<int>(diffTime(start, getRealTime())));
    focusFirstScreen();

    // Nothing keeps pointers into the text: every reader copied what it keeps. The parser must
    // not read it again either.
    parser->setParseData(nullptr, -1);
    if (fromEngine) {
        services.freeFile(text);
    } else {
        freex(text);
    }

    variableManager->sort();
}

GUI::~GUI() {
    const bool loaded = stringTable || commandPool || actionTable || parser || variableManager;
    initialized = false;

    if (stringTable) {
        stringTable->shutdown();
        deleteTagged(stringTable);
        stringTable = nullptr;
    }
    if (commandPool) {
        ForwardIterator* iterator = commandPool->createIterator(FreeList::ALL_BLOCKS);
        for (commandPool->rewindIterator(iterator); iterator->isValid(); iterator->moveForward(1)) {
            GUICommand* command = static_cast<GUICommand*>(iterator->get());
            if (!command) continue;
            command->clear();
            delete command;
        }
        commandPool->destroyIterator(iterator);
        deleteTagged(commandPool);
        commandPool = nullptr;
    }

    const uint32_t start = getRealTime();
    destroyScreens();
    deleteTagged(actionTable);
    actionTable = nullptr;
    deleteTagged(parser);
    parser = nullptr;
    // The resource manager goes before the variables: its texture records give their engine
    // textures back while the movies that may feed them still exist.
    destroyResourceManager();
    deleteTagged(variableManager);
    variableManager = nullptr;
    destroyCursor();
    delete onClose;
    onClose = nullptr;
    freex(screens);
    screens = nullptr;
    screenCount = screenCapacity = 0;
    if (loaded) services.consolePrintf("GUI destroyed in [%d] ms\n", static_cast<int>(diffTime(start, getRealTime())));
}

void GUI::includeExpansion(char** text, const char* fileName) { GUIScriptExpander::includeExpansion(text, fileName); }

void GUI::defineExpansion(char** text) { GUIScriptExpander::defineExpansion(text); }

// Top-level words up to END or the end of the text. The tests after GUI_DEFAULTS and
// GUI_FLAGS are not exclusive: a token goes through every one of them, and the variable
// manager sees every token last.
void GUI::parseGUIDef() {
    // Each word is copied, so that the tests that follow a block reader still see the word
    // and not the last token the reader left in the shared buffer.
    char word[256];
    for (const char* next = parser->getNextToken(); next && !isWord(next, "END"); next = parser->getNextToken()) {
        safe_strncpy(word, next, sizeof(word));
        const char* token = word;
        if (isWord(token, "GUI_DEFAULTS")) {
            readDefaults();
            continue;
        }
        if (isWord(token, "GUI_FLAGS")) {
            readFlags();
            continue;
        }
        if (isWord(token, "ON_CLOSE")) {
            // The next word takes the place of ON_CLOSE (by convention GUI_COMMAND).
            next = parser->getNextToken();
            safe_strncpy(word, next ? next : "", sizeof(word));
            GUICommand* command = new GUICommand();
            command->parse(parser, this);
            delete onClose;
            onClose = command;
        }
        readElementBlock(token);
        if (isWord(token, "GUI_ACTION")) {
            GUIActionUserDefined* action = new GUIActionUserDefined();
            action->initialize(parser);
            actionTable->addAction(action);
        }
        variableManager->parseForVariable(token, parser, resourceManager);
    }
}

// MATERIAL and FONT take a value each, read and not used.
void GUI::readDefaults() {
    for (const char* token = parser->getNextToken(); token && !isWord(token, "END"); token = parser->getNextToken()) {
        if (isWord(token, "MATERIAL") || isWord(token, "FONT")) parser->getNextToken();
    }
}

void GUI::readFlags() {
    for (const char* token = parser->getNextToken(); token && !isWord(token, "END"); token = parser->getNextToken()) {
        for (const FlagWord& entry : kFlagWords) {
            if (StringsIdentical(token, entry.word)) flags |= entry.bit;
        }
    }
}

bool GUI::TestGUIFlags(unsigned mask, bool all) const {
    return all ? (flags & mask) == mask : (flags & mask) != 0;
}

GUIAction* GUI::findAction(const char* name) const { return actionTable ? actionTable->findAction(name) : nullptr; }

void GUI::addAction(GUIAction* action) {
    if (!action || !actionTable) return;
    action->initialize(nullptr);
    actionTable->addAction(action);
}

void GUI::addGUIScreen(GUIScreen* screen) {
    if (!screen) return;
    if (screenCount == screenCapacity) {
        screenCapacity += mSCREEN_GROWTH;
        screens = static_cast<GUIScreen**>(reallocx(screens, sizeof(GUIScreen*) * screenCapacity));
    }
    screens[screenCount++] = screen;
}

const char* GUI::memoizeString(const char* text) {
    if (!text || !stringTable) return text;
    return stringTable->addString(text);
}

void GUI::setGUIVariable(const char* name, const char* value) {
    if (!variableManager) return;
    GUIVariable* variable = variableManager->getVariable(name);
    if (variable) variable->setVariableValue(value ? value : "");
}

void GUI::setExitGUI(bool exit) {
    if (exit) leaveCurrentScreen();
    const bool wasExiting = exitGUI;
    // Set before ON_CLOSE runs: a call that asks to exit again must not run ON_CLOSE again.
    exitGUI = exit;
    if (exit && !wasExiting && onClose) onClose->run(this);
}

GUICommand* GUI::getFreeCommand() {
    GUICommand* command = static_cast<GUICommand*>(commandPool->allocate());
    if (!command) {
        commandPool->populate(new GUICommand());
        command = static_cast<GUICommand*>(commandPool->allocate());
    }
    return command;
}

void GUI::releaseCommand(GUICommand* command) {
    if (!command) return;
    command->clear();
    commandPool->release(command);
}
