/*
 * Keeps a whole number inside its range and moves it along a timed run. Changes pass through
 * setCurrentValue, which applies the range and sets the mark, while the start-up methods write
 * currentValue directly. A run has no update step of its own: its value is computed and stored
 * when getCurrentValue is called, which Modified, copying and adding also rely on.
 */
#include "GUI/Variables/GUIVariableInteger.h"

#include <cstdint>

#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUINumberConversion.h"
#include "Platform/MathTools.h"
#include "Platform/Strings.h"

const char* const GUIVariableInteger::mGUI_VARIABLE_TYPE = "Integer";

// Both ends start at 0, so without MAX_VALUE and MIN_VALUE any later setting ends at 0, with or
// without wrap.
GUIVariableInteger::GUIVariableInteger() : initialValue(0), currentValue(0), maxValue(0), minValue(0) {}

bool GUIVariableInteger::isOfType(const char* type) const {
    if (type && StringsIdenticalInsensitive(type, mGUI_VARIABLE_TYPE)) return true;
    return GUIVariableNumeric::isOfType(type);
}

// After a keyword matches, its value takes the token's place for the tests that follow.
bool GUIVariableInteger::processToken(const char* token, GUIParser* parser) {
    bool known = false;
    if (token && StringsIdentical(token, "INITIAL_VALUE")) {
        token = parser ? parser->getNextToken() : nullptr;
        initialValue = textToInt(token);
        known = true;
    }
    if (token && StringsIdentical(token, "MAX_VALUE")) {
        token = parser ? parser->getNextToken() : nullptr;
        maxValue = textToInt(token);
        known = true;
    }
    if (token && StringsIdentical(token, "MIN_VALUE")) {
        token = parser ? parser->getNextToken() : nullptr;
        minValue = textToInt(token);
        known = true;
    }
    // For INITIAL_VALUE 5 the base is handed 5, so known is what reports the keyword as
    // understood.
    return GUIVariableNumeric::processToken(token, parser) || known;
}

void GUIVariableInteger::setVariableValue(const char* text) { setCurrentValue(textToInt(text)); }

void GUIVariableInteger::setVariableToVariable(const GUIVariable* source) {
    // The type test is what makes the downcast below valid. The const_cast is needed because
    // reading may store a running value in the source.
    if (!source || !source->isOfType(mGUI_VARIABLE_TYPE)) return;
    GUIVariableInteger* number = const_cast<GUIVariableInteger*>(static_cast<const GUIVariableInteger*>(source));
    setCurrentValue(number->getCurrentValue());
}

void GUIVariableInteger::initializeCurrentValue() {
    if (lerpTime != 0) {
        initializeToMinValue();
    } else {
        initializeToInitialValue();
    }
}

bool GUIVariableInteger::Modified() {
    // An existing mark skips the read, so a running value is then not advanced by this call.
    if (!modified) getCurrentValue();
    return modified;
}

void GUIVariableInteger::resetToMinValue() { setCurrentValue(minValue); }

void GUIVariableInteger::resetToMaxValue() { setCurrentValue(maxValue); }

// The sum is formed wide and held within int, so that adding to a large value cannot overflow.
void GUIVariableInteger::addValueToVariable(const char* text) {
    const int64_t sum = static_cast<int64_t>(getCurrentValue()) + textToInt(text);
    // For example, 2147483647 plus 1 is 2147483648 in 64 bits and comes back as 2147483647; only
    // then does setCurrentValue apply the variable's own range.
    setCurrentValue(truncateToInt(static_cast<double>(sum)));
}

void GUIVariableInteger::SetRandom() { setCurrentValue(MathTools::randInt(minValue, maxValue)); }

int GUIVariableInteger::getCurrentValue() {
    double fraction = 0.0;
    int direction = 0;
    if (runningPosition(&fraction, &direction)) {
        // Taken in double because the distance between two ints may not fit an int, as from
        // -2000000000 to 2000000000.
        const double span = static_cast<double>(maxValue) - minValue;
        const double value = direction > 0 ? minValue + span * fraction : maxValue - span * fraction;
        // The fraction is dropped, so a run from 0 to 10 still reads 9 at 0.99 and reaches 10 only
        // at the very end.
        setCurrentValue(truncateToInt(value));
    }
    return currentValue;
}

void GUIVariableInteger::setCurrentValue(int value) {
    const int old = currentValue;
    currentValue = value;
    if (value < minValue) {
        // With wrap and a range of 0 to 9, both -1 and -3 give 9, and 12 gives 0.
        currentValue = wrap ? maxValue : minValue;
    } else if (value > maxValue) {
        currentValue = wrap ? minValue : maxValue;
    }
    if (currentValue != old) modified = true;
}

void GUIVariableInteger::initializeToMinValue() {
    initialValue = minValue;
    currentValue = minValue;
}

void GUIVariableInteger::initializeToInitialValue() { currentValue = initialValue; }

// Integer variables are never bound to console variables.
void GUIVariableInteger::updateCVarIfExists() {}

void GUIVariableInteger::updateGUIVarFromCVarIfExists() {}
