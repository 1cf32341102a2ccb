#pragma once
// The one place where the GUI plays a sound: GUI_ACTION_PLAY_SOUND hands the name here, and it
// goes to the platform's PlaySoundA without waiting for the sound to end.
void GUIPlaySoundAsync(const char* name);

// Tests and tools may listen instead of playing; null restores the platform call.
using GUISoundFunction = void (*)(const char* name);
void GUISetSoundFunction(GUISoundFunction function);
