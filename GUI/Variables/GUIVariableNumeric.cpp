#include "GUI/Variables/GUIVariableNumeric.h"

#include "GUI/Script/GUIParser.h"
#include "Platform/Strings.h"
#include "Platform/Time.h"
#include "GUI/Script/GUIScriptNumber.h"

const char* const GUIVariableNumeric::mGUI_VARIABLE_TYPE = "Numeric";

namespace {

bool isTrue(const char* token) { return token && StringsIdenticalInsensitive(token, "TRUE"); }

// LERP_TIME is given in seconds; negative or unreadable times mean 0, huge ones are held at
// the largest count of milliseconds.
uint32_t secondsToMilliseconds(const char* token) {
    const double ms = static_cast<double>(scriptNumber(token)) * 1000.0;
    if (!(ms > 0.0)) return 0;
    if (ms >= 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(ms);
}

}  // namespace

GUIVariableNumeric::GUIVariableNumeric() : wrap(false), running(0), loop(false), lerpTime(0), timeOrigin(0) {}

bool GUIVariableNumeric::isOfType(const char* type) const {
    if (type && StringsIdenticalInsensitive(type, mGUI_VARIABLE_TYPE)) return true;
    return GUIVariable::isOfType(type);
}

// After a keyword matches, its value takes the token's place for the tests that follow.
bool GUIVariableNumeric::processToken(const char* token, GUIParser* parser) {
    bool known = false;
    if (token && StringsIdentical(token, "WRAP")) {
        token = parser ? parser->getNextToken() : nullptr;
        wrap = isTrue(token);
        known = true;
    }
    if (token && StringsIdentical(token, "LERP_TIME")) {
        token = parser ? parser->getNextToken() : nullptr;
        lerpTime = secondsToMilliseconds(token);
        known = true;
    }
    if (token && StringsIdentical(token, "LOOP")) {
        token = parser ? parser->getNextToken() : nullptr;
        loop = isTrue(token);
        known = true;
    }
    if (token && StringsIdentical(token, "RUNNING")) {
        token = parser ? parser->getNextToken() : nullptr;
        running = isTrue(token) ? 1 : 0;
        known = true;
    }
    return GUIVariable::processToken(token, parser) || known;
}

void GUIVariableNumeric::initializeTimeOriginInMS() { timeOrigin = getTime(); }

void GUIVariableNumeric::rewindLoop(bool toMinimum) {
    timeOrigin = getTime();
    if (toMinimum) {
        resetToMinValue();
    } else {
        resetToMaxValue();
    }
}

void GUIVariableNumeric::pauseLoop() { running = 0; }

void GUIVariableNumeric::playLoop(bool forward) { running = forward ? 1 : -1; }

bool GUIVariableNumeric::runningPosition(double* fraction, int* direction) {
    if (running == 0) return false;
    *direction = running;
    const uint32_t now = getTime();
    uint32_t elapsed = diffTime(timeOrigin, now);
    if (elapsed > lerpTime) {
        if (loop) {
            // The reading at the turn keeps its elapsed time, so the value passes the end
            // point and is held or wrapped there; the next reading starts again.
            timeOrigin = now;
        } else {
            running = 0;
            *fraction = 1.0;
            return true;
        }
    }
    // A run of no length stands at its end point (instead of dividing by zero).
    *fraction = lerpTime == 0 ? 1.0 : static_cast<double>(elapsed) / static_cast<double>(lerpTime);
    return true;
}
