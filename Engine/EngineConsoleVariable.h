#pragma once
// A console variable of the engine, typed: yes/no, whole number, floating point or text. The
// GUI mirrors it through the console-variable interface; the console sets it from text.
#include "Interfaces/ConsoleVariable.h"

class EngineConsoleVariable final : public ConsoleVariable {
public:
    enum Flags { ARCHIVE = 1, READ_ONLY = 2 };
    static constexpr int NAME_CAPACITY = 64;  // longer names are cut to 63 characters

    EngineConsoleVariable(const char* name, int kind, const char* value, int flags = 0,
                          float minimum = 0.0f, float maximum = 0.0f);

    void slot0() override {}
    void slot1() override {}
    void slot2() override {}
    void slot3() override {}
    void slot4() override {}
    void slot5() override {}
    void slot6() override {}
    bool isKind(int kind) override { return kind == mKind; }
    void slot8() override {}
    void slot9() override {}
    void slot10() override {}
    void slot11() override {}
    void setBoolean(bool value) override;
    void setInteger(int value) override;
    void setFloat(float value) override;
    void slot15() override {}
    void slot16() override {}
    bool getBoolean() override { return mNumber != 0.0f; }
    int getInteger() override;  // saturated at the int range
    float getFloat() override { return mNumber; }
    const char* getString() override { return mText; }

    // Sets the value from console text, converted to the variable's kind (and clamped into
    // its range when it has one). False, and the value stays, for a read-only variable and for
    // a number that is not finite (NaN, infinity, beyond a float) in a variable of numbers;
    // the set operations above ignore such numbers likewise.
    bool setFromText(const char* text);
    const char* name() const { return mName; }
    int kind() const { return mKind; }
    int flags() const { return mFlags; }
    void addFlags(int flags) { mFlags |= flags; }
    // Whether the value changed since the last call; the engine applies changes once.
    bool takeModified();

private:
    bool setNumber(float value);

    char mName[NAME_CAPACITY];
    int mKind;
    int mFlags;
    float mMinimum, mMaximum;  // equal: no range
    float mNumber = 0.0f;
    char mText[256];  // the value as text; longer texts are cut to 255 characters
    bool mModified = true;
};
