#include "MenuScriptCheck.h"

#include <fstream>

#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Variables/GUIVariableManager.h"
#include "GuiCheck.h"
#include "ScriptChecks.h"
#include "ScriptExpansion.h"
#include "ScriptReader.h"
#include "Platform/Diagnostics.h"

namespace {

// The probe declared after the script: it exists only when every block of the script ended
// where the library's readers expect (an unknown word followed by END would close too much).
const char* const kProbe = "docs_probe_variable";

const DataFolders* gData = nullptr;
// The library's assertion reports while a script is checked.
std::vector<std::string>* gReports = nullptr;

void collectReport(const char* text) {
    if (gReports && text) gReports->push_back(text);
}

// The pixel size of a PNG file from its header; false when it is no PNG.
bool pngSize(const std::string& path, uint32_t* width, uint32_t* height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof(header)) || header[1] != 'P' || header[2] != 'N') return false;
    auto word = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) | header[at + 3];
    };
    *width = word(16);
    *height = word(20);
    return true;
}

// The engine finds movies in both data folders; the fake engine alone knows only Data/.
int resolveInData(char* path, int) { return gData && path && gData->exists(path) ? 1 : 0; }

// What the library prints on every load and unload, which says nothing about the script.
bool isLoadNotice(const std::string& line) {
    return line.find("] expands to [") != std::string::npos || line.find("load time[") != std::string::npos ||
           line.rfind("GUI populated in", 0) == 0 || line.rfind("GUI destroyed in", 0) == 0;
}

}  // namespace

std::string withCrLf(const std::string& text) {
    std::string crlf;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
        crlf += text[i];
    }
    return crlf;
}

void MenuScriptCheck::SetUp() {
    ASSERT_TRUE(data.add(MARLIN_DATA_DIR));
    ASSERT_TRUE(data.add(MARLIN_GENERATED_DATA_DIR)) << "build the data first (fonts, textures, sounds)";
    gData = &data;
    setDiagnosticSink(&collectReport);
    engine.table().resolveFilePath = &resolveInData;
    engine.setRoot(MARLIN_DATA_DIR);
    ManagerHarness::SetUp();
}

void MenuScriptCheck::TearDown() {
    ManagerHarness::TearDown();
    setDiagnosticSink(nullptr);
    gData = nullptr;
    gReports = nullptr;
}

std::vector<std::string> MenuScriptCheck::problemsOf(const std::string& name, const std::string& text) {
    std::vector<std::string> problems;
    const std::string script = withCrLf(text);

    // guicheck: everything the library would skip or not find.
    Diagnostics diagnostics;
    ScriptExpansion expansion;
    expansion.expandText(data, name, script, diagnostics);
    ScriptReader reader(expansion, diagnostics);
    const ScriptFacts facts = reader.read();
    checkNames(facts, data, diagnostics);
    for (const Diagnostic& found : diagnostics.sorted()) problems.push_back("guicheck: " + Diagnostics::format(found));

    // The library: opened as the game opens menus, shown, drawn for a few frames. The recording
    // renderer knows the textures and movies that the data folders hold, as the engine would.
    for (const NameUse& use : facts.uses) {
        if (use.role == Grammar::MOVIE) {
            renderer.openableVideos.push_back(use.name.find('.') != std::string::npos ? use.name : use.name + ".avi");
        } else if (use.role == Grammar::TEXTURE || use.role == Grammar::TEXTURE_OR_VARIABLE || use.role == Grammar::FONT) {
            const std::string texture = use.role == Grammar::FONT ? use.name + ".png" : use.name;
            uint32_t width = 0, height = 0;
            if (pngSize(data.find(texture), &width, &height)) renderer.addTexture(texture, width, height);
        }
    }
    std::vector<std::string> reports;
    gReports = &reports;
    engine.clearConsole();
    engine.addFile(name, script + "\r\nGUI_VARIABLE_STRING NAME " + kProbe + " END\r\n");
    const int id = openShown(name);
    for (int frame = 0; frame < 3; ++frame) {
        FakeEngine::advanceTime(16);
        manager->renderFrame();
    }
    for (const std::string& line : engine.consoleLines())
        if (!isLoadNotice(line)) problems.push_back("library console: " + line);
    gReports = nullptr;
    for (const std::string& report : reports) problems.push_back("library report: " + report);

    GUI* gui = guiOf(id);
    if (!gui) {
        problems.push_back("library: the dialog did not open");
        return problems;
    }
    GUIVariableManager* variables = gui->getVariableManager();
    if (!variables->doesVariableExist(kProbe))
        problems.push_back("library: a block of the script did not end where its END stands");
    for (const Declared& variable : facts.variables)
        if (!variables->doesVariableExist(variable.name.c_str()))
            problems.push_back("library: variable " + variable.name + " was not declared");
    if (gui->getScreenCount() != static_cast<int>(facts.screens.size()))
        problems.push_back("library: " + std::to_string(gui->getScreenCount()) + " screens instead of " +
                           std::to_string(facts.screens.size()));
    for (const Declared& generic : facts.generics) {
        GUIScreen* screen = gui->getScreen(generic.group);
        if (!screen || !screen->findGeneric(generic.name.c_str()))
            problems.push_back("library: generic " + generic.name + " is not on screen " +
                               std::to_string(generic.group));
    }
    for (const Declared& action : facts.actions)
        if (!gui->findAction(action.name.c_str())) problems.push_back("library: action " + action.name + " is missing");
    manager->destroyDialog(id);
    return problems;
}
