#pragma once
// A whole-number variable (GUI_VARIABLE_INTEGER): the Float rules over int values, without a
// console binding. A running value is computed in floating point and truncated toward zero.
//
// Unlike the original design, a change of value raises the `modified` mark (as Float and
// String do), and Modified() reads a running value first, so that captions showing an Integer
// refresh when it changes.
#include "GUI/Variables/GUIVariableNumeric.h"

class GUIVariableInteger : public GUIVariableNumeric {
public:
    static const char* const mGUI_VARIABLE_TYPE;  // "Integer"

    GUIVariableInteger();

    bool isOfType(const char* type) const override;
    bool processToken(const char* token, GUIParser* parser) override;
    void setVariableValue(const char* text) override;
    void setVariableToVariable(const GUIVariable* source) override;
    void initializeCurrentValue() override;
    bool Modified() override;
    void resetToMinValue() override;
    void resetToMaxValue() override;
    void addValueToVariable(const char* text) override;
    void SetRandom() override;

    int getCurrentValue();
    void setCurrentValue(int value);

    int getInitialValue() const { return initialValue; }
    int getMinValue() const { return minValue; }
    int getMaxValue() const { return maxValue; }

protected:
    void initializeToMinValue() override;
    void initializeToInitialValue() override;
    void updateCVarIfExists() override;
    void updateGUIVarFromCVarIfExists() override;

    int initialValue;
    int currentValue;
    int maxValue;
    int minValue;
};
