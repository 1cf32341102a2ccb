#pragma once
// What outside code (the launcher and the engine) holds of the GUI library's dialog manager:
// an abstract class used by slot, 18 operations in this order, all on the main thread. The
// manager comes from `GUI_getManager` (GUIApi.h) and belongs to the GUI library.
#include "Interfaces/GUIProcessResult.h"

class GUIDialogAPI;
class GUIAction;

class GUIManagerAPI {
public:
    virtual bool isCursorWanted() = 0;                                              // 0
    virtual bool isFrameBlocked() = 0;                                              // 1
    virtual void setPauseEnabled(bool enable) = 0;                                  // 2
    virtual int openDialog(const char* path) = 0;                                   // 3: dialog id
    virtual int findDialog(const char* path) = 0;                                   // 4: 0 when none
    virtual bool destroyDialog(int id) = 0;                                         // 5
    virtual GUIDialogAPI* lockDialog(int id) = 0;                                   // 6
    virtual int unlockDialog(GUIDialogAPI* dialog) = 0;                             // 7
    virtual void showDialog(int id, bool show) = 0;                                 // 8
    virtual bool isDialogShown(int id) = 0;                                         // 9
    virtual const char* getDialogVariable(int id, const char* name) = 0;            // 10
    virtual void setDialogVariableInt(int id, const char* name, int value) = 0;     // 11
    virtual void setDialogVariable(int id, const char* name, const char* value) = 0;  // 12
    virtual void addDialogAction(int id, GUIAction* action) = 0;                    // 13
    virtual void registerAction(GUIAction* action) = 0;                             // 14
    virtual EGUIProcessResult setMousePosition(int x, int y) = 0;                   // 15: window pixels
    virtual EGUIProcessResult processKey(int key, bool down) = 0;                   // 16: launcher key numbers
    virtual int renderFrame() = 0;                                                  // 17: 1 when frame-blocked

protected:
    ~GUIManagerAPI() = default;  // destroyed by the GUI library's shutdown only
};
