#pragma once
// A floating-point variable (GUI_VARIABLE_FLOAT). Values outside MIN_VALUE..MAX_VALUE are held
// at the nearer end, or with WRAP jump to the other end. Bound to an engine console variable
// of the same name, it writes the console variable on every change and takes its value back
// on every read.
#include "GUI/Variables/GUIVariableNumeric.h"

class GUIVariableFloat : public GUIVariableNumeric {
public:
    static const char* const mGUI_VARIABLE_TYPE;  // "Float"

    GUIVariableFloat();

    bool isOfType(const char* type) const override;
    // INITIAL_VALUE, MAX_VALUE, MIN_VALUE, then the numeric and base keywords.
    bool processToken(const char* token, GUIParser* parser) override;
    void setVariableValue(const char* text) override;
    void setVariableToVariable(const GUIVariable* source) override;
    void initializeCurrentValue() override;
    // Reads the value first when the mark is clear, so that a running value marks itself.
    bool Modified() override;
    void resetToMinValue() override;
    void resetToMaxValue() override;
    void addValueToVariable(const char* text) override;
    void SetRandom() override;

    // Computes a running value and pulls a bound console variable first.
    float getCurrentValue();
    void setCurrentValue(float value);

    float getInitialValue() const { return initialValue; }
    float getMinValue() const { return minValue; }
    float getMaxValue() const { return maxValue; }

protected:
    void initializeToMinValue() override;
    void initializeToInitialValue() override;
    void updateCVarIfExists() override;
    void updateGUIVarFromCVarIfExists() override;

    float initialValue;
    float currentValue;
    float maxValue;
    float minValue;
};
