#pragma once
// An action that outside code derives from to let scripts read and write fields of its own
// objects: "GETFIELD field variable index" and "SETFIELD field value index". The library never
// creates one; the deriving code implements getField and setField and gives the action a name.
#include "GUI/Actions/GUIAction.h"

class GUIVariable;

class GUIActionFieldManager : public GUIAction {
public:
    static constexpr int mFIELD_SIZE = 200;  // field names and values are cut at 199 characters

    void run(GUI* gui) override;

    // `variable` is the variable named by the call (null when there is none).
    virtual void getField(const char* field, GUIVariable* variable, int index) = 0;  // 5
    virtual void setField(const char* field, const char* value, int index) = 0;      // 6

protected:
    void runGetField(GUI* gui);
    void runSetField(GUI* gui);

private:
    // The arguments of the running call, read before anything else can switch the parser.
    char arguments[4][mARGUMENT_SIZE];
};
