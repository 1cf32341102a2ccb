#pragma once
// Focus loss and return, the key-release pass and the cursor display count.

void activateApp();
void deactivateApp();
// LauncherServices word 10 and WM_ACTIVATEAPP: activate or deactivate, then release all keys twice.
void onActivateApp(int active);
// keyEvent(k, 0) for every key number 0-255, then keysReleased and inputReset.
void releaseAllKeys();
// Keeps the system's cursor display count near the wanted state.
void showCursor(bool show);
