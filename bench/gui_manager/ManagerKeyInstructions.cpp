// Routes Enter through the three benchmark dialogs a given number of times, or with "open" as
// second argument opens (and destroys) the 40-generic menu that many times, for callgrind:
// instructions.sh counts the instructions spent inside GUIManager::processKey per key and
// inside GUIManager::openDialog per menu.
#include <cstdio>
#include <cstdlib>

#include "GUI/Actions/BuiltIn/GUISoundPlayer.h"
#include "Interfaces/GUIManagerAPI.h"
#include "ManagerScene.h"
#include "Platform/Strings.h"

namespace {
void silent(const char*) {}
}  // namespace

int main(int argc, char** argv) {
    const int keys = argc > 1 ? atoi(argv[1]) : 1000;
    GUISetSoundFunction(&silent);
    ManagerScene scene;
    if (argc > 2 && StringsIdentical(argv[2], "open")) {
        for (int i = 0; i < keys; ++i) scene.manager()->destroyDialog(scene.manager()->openDialog(ManagerScene::kMenuPath));
        printf("%d menus opened\n", keys);
        return 0;
    }
    for (int i = 0; i < keys; ++i) scene.routeAccept();
    printf("%d keys routed\n", keys);
    return 0;
}
