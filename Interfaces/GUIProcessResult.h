#pragma once
// Result of the GUI's input operations: pass the event on to the next GUI down, or stop it here.
enum EGUIProcessResult {
    GUI_PROCESS_PASS = 0,
    GUI_PROCESS_BLOCK = 2,
};
