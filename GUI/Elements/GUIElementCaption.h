#pragma once
// What a generic's text says (block GUI_CAPTION): a format text filled from GUI variables named
// by PARAMS. Formatting writes into one buffer shared by every caption of the library; the text
// stays valid until the next caption is formatted.
#include "GUI/Elements/GUIElementAttribute.h"
#include "GUI/Elements/GUIVariableLink.h"

class GUIElementCaption : public GUIElementAttribute {
public:
    static constexpr int mBUFFER_SIZE = 1024;  // longer results are cut at 1023 characters
    static constexpr int mPIECE_SIZE = 200;    // one formatted parameter: at most 199 characters

    explicit GUIElementCaption(GUI* owner) : GUIElementAttribute(owner) {}
    ~GUIElementCaption() override;

    bool parse() override;
    // Also dirty when a PARAMS variable reports itself modified.
    bool isDirty() override;

    // The text to show: in the shared buffer, or the unformatted TEXT after a bad format.
    const char* format();

    const char* getText() const { return text; }
    int getParamCount() const { return paramCount; }
    const char* getParam(int index) const {
        return index >= 0 && index < paramCount ? params[index].getName() : nullptr;
    }

private:
    void clear();
    void addParam(const char* variableName);
    const char* badFormat();

    char* text = nullptr;
    // Each parameter's name is owned through its link.
    GUIVariableLink* params = nullptr;
    int paramCount = 0;
    int paramCapacity = 0;
    // The console was told that a width or precision of this text was capped.
    bool capReported = false;
};
