#include "Engine/EngineConsoleVariable.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/Strings.h"

namespace {
void copyText(char* out, size_t capacity, const char* text) {
    std::snprintf(out, capacity, "%s", text != nullptr ? text : "");  // cut to fit
}

// The nearest int: converting a float beyond the int range is undefined (x86 gives INT_MIN).
int saturatedInt(float value) {
    if (value >= 2147483648.0f) return INT_MAX;
    if (value < -2147483648.0f) return INT_MIN;
    return (int)value;
}

// The text as a float, as the console reads numbers; infinite when a float cannot hold it.
float parseNumber(const char* text) { return (float)std::strtod(text, nullptr); }
}  // namespace

EngineConsoleVariable::EngineConsoleVariable(const char* name, int kind, const char* value, int flags,
                                             float minimum, float maximum)
    : mKind(kind), mFlags(flags), mMinimum(minimum), mMaximum(maximum) {
    copyText(mName, sizeof(mName), name);
    mText[0] = 0;
    int saved = mFlags;
    mFlags &= ~READ_ONLY;
    setFromText(value);
    mFlags = saved;
}

bool EngineConsoleVariable::takeModified() {
    bool modified = mModified;
    mModified = false;
    return modified;
}

int EngineConsoleVariable::getInteger() { return saturatedInt(mNumber); }

bool EngineConsoleVariable::setNumber(float value) {
    // NaN passes the range clamp below and neither NaN nor infinity has an int: no value at all.
    if (!std::isfinite(value)) return false;
    if (mKind == KIND_BOOLEAN)
        value = value != 0.0f ? 1.0f : 0.0f;
    else if (mKind == KIND_INTEGER)
        value = std::trunc(value);
    if (mMinimum < mMaximum)
        value = value < mMinimum ? mMinimum : (value > mMaximum ? mMaximum : value);
    char text[sizeof(mText)];
    if (mKind == KIND_FLOAT)
        std::snprintf(text, sizeof(text), "%g", value);
    else
        std::snprintf(text, sizeof(text), "%d", saturatedInt(value));
    if (value != mNumber || std::strcmp(text, mText) != 0)
        mModified = true;
    mNumber = value;
    std::memcpy(mText, text, sizeof(text));
    return true;
}

void EngineConsoleVariable::setBoolean(bool value) { setNumber(value ? 1.0f : 0.0f); }
void EngineConsoleVariable::setInteger(int value) { setNumber((float)value); }
void EngineConsoleVariable::setFloat(float value) { setNumber(value); }

bool EngineConsoleVariable::setFromText(const char* text) {
    if ((mFlags & READ_ONLY) != 0)
        return false;
    if (text == nullptr)
        text = "";
    if (mKind == KIND_STRING) {
        if (std::strcmp(text, mText) != 0)
            mModified = true;
        copyText(mText, sizeof(mText), text);
        // Any text is a name; read as a number it is 0 unless it is a finite one.
        float number = parseNumber(mText);
        mNumber = std::isfinite(number) ? number : 0.0f;
        return true;
    }
    if (mKind == KIND_BOOLEAN &&
        (stricmpx(text, "true") == 0 || stricmpx(text, "yes") == 0 || stricmpx(text, "on") == 0))
        return setNumber(1.0f);
    return setNumber(parseNumber(text));
}
