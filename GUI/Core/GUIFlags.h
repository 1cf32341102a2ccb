#pragma once
// The bits of a GUI's flag word, set by the words of its GUI_FLAGS block.
enum EGUIFlags : unsigned {
    GUI_FLAG_USE_CURSOR = 0x01,   // mouse moves and the cursor are handled
    GUI_FLAG_USE_INPUT = 0x02,    // recorded and reported only
    GUI_FLAG_BLOCK_INPUT = 0x08,  // keys stop at this GUI
    GUI_FLAG_BLOCK_FRAME = 0x10,  // every event stops here; dialogs behind are not updated
    GUI_FLAG_PAUSE = 0x20,        // the engine is paused while the dialog is shown
    GUI_FLAG_UNIQUE = 0x40,       // openDialog reuses the loaded dialog even while it is shown
    GUI_FLAG_DYNAMIC = 0x80,      // a hidden dialog is freed at the next frame
};
