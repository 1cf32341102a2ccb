#pragma once
// A text variable (GUI_VARIABLE_STRING): NAME and VALUE. Bound to an engine text console
// variable of the same name, it always shows the console text.
#include "GUI/Variables/GUIVariable.h"

class GUIVariableString : public GUIVariable {
public:
    static constexpr int mVALUE_SIZE = 256;  // values are cut at 255 characters
    static const char* const mGUI_VARIABLE_TYPE;  // "String"

    GUIVariableString();

    bool isOfType(const char* type) const override;
    bool processToken(const char* token, GUIParser* parser) override;
    void setVariableValue(const char* text) override;
    void setVariableToVariable(const GUIVariable* source) override;
    void initializeCurrentValue() override;
    // Appends `text`; what does not fit in 255 characters is cut off.
    virtual void appendValueToVariable(const char* text);  // 9

    // Pulls the console text first when bound.
    const char* getCurrentValue();

protected:
    void updateCVarIfExists() override;
    void updateGUIVarFromCVarIfExists() override;

    bool differsFromValue(const char* console) const;

    char value[mVALUE_SIZE];
};
