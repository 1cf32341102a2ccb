#pragma once
// A test fixture that checks a menu script the two ways a menu author relies on: the real GUI
// library loads it (through the dialog manager, as the game opens menus) and draws a few frames
// without a console complaint, with every screen, generic, variable and action that the script
// declares really there and with its blocks closed where the script closes them; and guicheck
// reads it with no finding, which proves that the library skipped no word.
//
// Scripts are read against the demo's data: the committed Data/ folder and the build's
// generated one (fonts, textures, sounds, movies).
#include <string>
#include <vector>

#include "DataFolders.h"
#include "support/ManagerHarness.h"

class MenuScriptCheck : public ManagerHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // What keeps `text` (LF or CR LF line ends) from loading cleanly under the data path `name`,
    // one message each; empty when it loads cleanly.
    std::vector<std::string> problemsOf(const std::string& name, const std::string& text);

    DataFolders data;
};

// `text` with CR LF line ends, as menu scripts are stored.
std::string withCrLf(const std::string& text);
