#include "GUI/Actions/BuiltIn/GUISoundPlayer.h"

#include "OS/Multimedia/Multimedia.h"

namespace {

GUISoundFunction gSoundFunction = nullptr;

}  // namespace

void GUIPlaySoundAsync(const char* name) {
    if (!name) return;
    if (gSoundFunction) {
        gSoundFunction(name);
        return;
    }
    // Returns at once; the sound plays in the background.
    PlaySoundA(name, nullptr, SND_ASYNC);
}

void GUISetSoundFunction(GUISoundFunction function) { gSoundFunction = function; }
