// guicheck: reads menu scripts the way the GUI library does and reports what the library
// would skip or fail to find, one line per finding, as FILE:LINE: error|warning: MESSAGE.
//
//     guicheck --data Data --data build/bin/Data gui/Scripts/Mainmenu/Halcyon.txt
//
// Exit code: 0 without errors (warnings allowed), 1 with errors, 2 for bad usage.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "DataFolders.h"
#include "Diagnostics.h"
#include "GuiCheck.h"

namespace {

int usage(const char* message) {
    if (message) std::cerr << "guicheck: " << message << "\n";
    std::cerr << "usage: guicheck --data DIR [--data DIR ...] SCRIPT...\n"
                 "  SCRIPT is a path inside a data folder (gui/Scripts/intro.txt) or a file in one.\n"
                 "  Data folders are searched in the order given, names matched ignoring case.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    DataFolders data;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--data") {
            if (i + 1 >= argc) return usage("--data needs a folder");
            if (!data.add(argv[++i])) return usage((std::string("not a folder: ") + argv[i]).c_str());
        } else if (argument == "-h" || argument == "--help") {
            return usage(nullptr);
        } else if (!argument.empty() && argument[0] == '-') {
            return usage(("unknown option " + argument).c_str());
        } else {
            scripts.push_back(argument);
        }
    }
    if (data.empty()) return usage("no --data folder given");
    if (scripts.empty()) return usage("no script given");

    Diagnostics diagnostics;
    for (const std::string& script : scripts) {
        // A path on disk inside a data folder is checked under its name in that folder.
        std::string name = script;
        if (!data.exists(name)) {
            const std::string relative = data.relativeName(script);
            if (!relative.empty()) name = relative;
        }
        checkScript(data, name, diagnostics);
    }
    diagnostics.print(std::cout);
    std::cout << "guicheck: " << scripts.size() << (scripts.size() == 1 ? " script, " : " scripts, ")
              << diagnostics.errors() << (diagnostics.errors() == 1 ? " error, " : " errors, ") << diagnostics.warnings()
              << (diagnostics.warnings() == 1 ? " warning" : " warnings") << "\n";
    return diagnostics.errors() > 0 ? 1 : 0;
}
