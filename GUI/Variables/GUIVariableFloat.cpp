/*
 * Keeps a float inside its range and in step with a timed run and a console variable. Changes pass
 * through setCurrentValue, which applies the range, sets the mark and pushes to the console; the
 * two start-up methods write currentValue directly instead. Reads pass through getCurrentValue,
 * which stores the running value and then pulls the console's. That pull also ends in
 * setCurrentValue, so a mere read can change, mark and push the value.
 */
#include "GUI/Variables/GUIVariableFloat.h"

#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUINumberConversion.h"
#include "Interfaces/ConsoleVariable.h"
#include "Platform/MathTools.h"
#include "Platform/Strings.h"

const char* const GUIVariableFloat::mGUI_VARIABLE_TYPE = "Float";

GUIVariableFloat::GUIVariableFloat() : initialValue(0.0f), currentValue(0.0f), maxValue(0.0f), minValue(0.0f) {}

bool GUIVariableFloat::isOfType(const char* type) const {
    if (type && StringsIdenticalInsensitive(type, mGUI_VARIABLE_TYPE)) return true;
    return GUIVariableNumeric::isOfType(type);
}

// After a keyword matches, its value takes the token's place for the tests that follow.
bool GUIVariableFloat::processToken(const char* token, GUIParser* parser) {
    bool known = false;
    if (token && StringsIdentical(token, "INITIAL_VALUE")) {
        token = parser ? parser->getNextToken() : nullptr;
        initialValue = textToFloat(token);
        known = true;
    }
    if (token && StringsIdentical(token, "MAX_VALUE")) {
        token = parser ? parser->getNextToken() : nullptr;
        maxValue = textToFloat(token);
        known = true;
    }
    if (token && StringsIdentical(token, "MIN_VALUE")) {
        token = parser ? parser->getNextToken() : nullptr;
        minValue = textToFloat(token);
        known = true;
    }
    // The base is handed the value just read, not the keyword, so its answer alone could be false.
    // Its call stands before known because || would otherwise skip it.
    return GUIVariableNumeric::processToken(token, parser) || known;
}

void GUIVariableFloat::setVariableValue(const char* text) { setCurrentValue(textToFloat(text)); }

void GUIVariableFloat::setVariableToVariable(const GUIVariable* source) {
    if (!source || !source->isOfType(mGUI_VARIABLE_TYPE)) return;
    // Reading the source may advance its run or pull its console variable.
    GUIVariableFloat* number = const_cast<GUIVariableFloat*>(static_cast<const GUIVariableFloat*>(source));
    setCurrentValue(number->getCurrentValue());
}

void GUIVariableFloat::initializeCurrentValue() {
    if (lerpTime != 0) {
        initializeToMinValue();
    } else {
        initializeToInitialValue();
    }
}

bool GUIVariableFloat::Modified() {
    if (!modified) getCurrentValue();
    return modified;
}

void GUIVariableFloat::resetToMinValue() { setCurrentValue(minValue); }

void GUIVariableFloat::resetToMaxValue() { setCurrentValue(maxValue); }

void GUIVariableFloat::addValueToVariable(const char* text) { setCurrentValue(getCurrentValue() + textToFloat(text)); }

void GUIVariableFloat::SetRandom() {
    const int r = MathTools::randInt(0, 32767);
    // Dividing by 32767.0 keeps the fraction; an integer division would give 0 for r below 32767.
    // With a range of 0 to 10, r = 16383 gives about 4.9998.
    setCurrentValue(static_cast<float>(minValue + (maxValue - minValue) * (r / 32767.0)));
}

float GUIVariableFloat::getCurrentValue() {
    double fraction = 0.0;
    int direction = 0;
    if (runningPosition(&fraction, &direction)) {
        const double span = static_cast<double>(maxValue) - minValue;
        // A rising run starts at the minimum, any other at the maximum: for 10 to 20 and a
        // fraction of 0.25 the values are 12.5 and 17.5.
        const double value = direction > 0 ? minValue + span * fraction : maxValue - span * fraction;
        setCurrentValue(static_cast<float>(value));
    }
    // Must follow the run's step: setCurrentValue has by then pushed the new value, so the pull
    // does not bring back the one from before the step.
    updateGUIVarFromCVarIfExists();
    return currentValue;
}

// Wrapping jumps to the other end; it is not a modulo.
void GUIVariableFloat::setCurrentValue(float value) {
    const float old = currentValue;
    currentValue = value;
    if (value < minValue) {
        currentValue = wrap ? maxValue : minValue;
    } else if (value > maxValue) {
        currentValue = wrap ? minValue : maxValue;
    }
    // Compared after the range is applied: with a maximum of 10 and no wrap, setting 12 while the
    // value is already 10 leaves the mark alone.
    if (currentValue != old) modified = true;
    updateCVarIfExists();
}

void GUIVariableFloat::initializeToMinValue() {
    // The declared initial value is overwritten here. Neither start-up method marks the variable
    // or pushes to the console, so a start value does not replace the console's.
    initialValue = minValue;
    currentValue = minValue;
}

void GUIVariableFloat::initializeToInitialValue() { currentValue = initialValue; }

void GUIVariableFloat::updateCVarIfExists() {
    if (!ensureBinding()) return;
    if (consoleVariable->isKind(ConsoleVariable::KIND_FLOAT)) {
        consoleVariable->setFloat(currentValue);
    } else if (consoleVariable->isKind(ConsoleVariable::KIND_INTEGER)) {
        consoleVariable->setInteger(truncateToInt(currentValue));
    } else if (consoleVariable->isKind(ConsoleVariable::KIND_BOOLEAN)) {
        // Zero and negative values become false; 0.1 already counts as true.
        consoleVariable->setBoolean(currentValue > 0.0f);
    }
}

void GUIVariableFloat::updateGUIVarFromCVarIfExists() {
    if (!ensureBinding()) return;
    if (consoleVariable->isKind(ConsoleVariable::KIND_FLOAT)) {
        // Going through setCurrentValue holds the console's number to the range, marks a change
        // and writes the result back: 50 with a maximum of 10 and no wrap becomes 10 on both
        // sides. The push does not read again, so the two cannot recurse.
        setCurrentValue(consoleVariable->getFloat());
    } else if (consoleVariable->isKind(ConsoleVariable::KIND_INTEGER)) {
        setCurrentValue(static_cast<float>(consoleVariable->getInteger()));
    } else if (consoleVariable->isKind(ConsoleVariable::KIND_BOOLEAN)) {
        setCurrentValue(consoleVariable->getBoolean() ? 1.0f : 0.0f);
    }
}
