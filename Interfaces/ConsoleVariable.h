#pragma once
// The engine's console variable, used by slot: the GUI finds one by name through the services
// table (`findConsoleVariable`) and mirrors String and Float variables through it. The engine
// owns the object; the GUI never destroys it, so there is no virtual destructor. Slots the GUI
// never calls keep filler names so that the used ones stay at their numbers.
class ConsoleVariable {
public:
    // Kinds asked through isKind (slot 7).
    enum Kind { KIND_BOOLEAN = 0, KIND_INTEGER = 1, KIND_FLOAT = 2, KIND_STRING = 3 };

    virtual void slot0() = 0;
    virtual void slot1() = 0;
    virtual void slot2() = 0;
    virtual void slot3() = 0;
    virtual void slot4() = 0;
    virtual void slot5() = 0;
    virtual void slot6() = 0;
    virtual bool isKind(int kind) = 0;                 // 7
    virtual void slot8() = 0;
    virtual void slot9() = 0;
    virtual void slot10() = 0;
    virtual void slot11() = 0;
    virtual void setBoolean(bool value) = 0;           // 12
    virtual void setInteger(int value) = 0;            // 13
    virtual void setFloat(float value) = 0;            // 14
    virtual void slot15() = 0;
    virtual void slot16() = 0;
    virtual bool getBoolean() = 0;                     // 17
    virtual int getInteger() = 0;                      // 18
    virtual float getFloat() = 0;                      // 19
    virtual const char* getString() = 0;               // 20

protected:
    ~ConsoleVariable() = default;
};
