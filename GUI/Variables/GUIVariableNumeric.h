#pragma once
// Base of the number variables. A numeric value can run by itself over time between its
// minimum and maximum like a tape (RUNNING, LOOP, WRAP, LERP_TIME); the value is computed when
// it is read, from the time since `timeOrigin`. A run with LERP_TIME 0 stands at the end point
// of its direction (and, without LOOP, stops there).
#include <cstdint>

#include "GUI/Variables/GUIVariable.h"

class GUIVariableNumeric : public GUIVariable {
public:
    static const char* const mGUI_VARIABLE_TYPE;  // "Numeric"

    GUIVariableNumeric();

    bool isOfType(const char* type) const override;
    // WRAP, LERP_TIME, LOOP, RUNNING, then the base keywords.
    bool processToken(const char* token, GUIParser* parser) override;

    virtual void resetToMinValue() = 0;                         // 9
    virtual void resetToMaxValue() = 0;                         // 10
    virtual void addValueToVariable(const char* text) = 0;      // 11
    virtual void SetRandom() = 0;                               // 12

    void initializeTimeOriginInMS();
    // Tape controls (GUI_ACTION_VCR_VARIABLE): rewind restarts the time base at one end; pause
    // keeps the last value read; play resumes relative to the unchanged time base.
    void rewindLoop(bool toMinimum);
    void pauseLoop();
    void playLoop(bool forward);

    int getRunning() const { return running; }
    bool getWrap() const { return wrap; }
    bool getLoop() const { return loop; }
    uint32_t getLerpTime() const { return lerpTime; }

protected:
    virtual void initializeToMinValue() = 0;                    // 13
    virtual void initializeToInitialValue() = 0;                // 14

    // Where a running value stands now: false when it is not running; otherwise the fraction
    // 0..1 of the run (beyond 1 once, at the turn of a loop) and the run's direction. Ends a
    // run that does not loop at 1, and restarts the time base of one that does.
    bool runningPosition(double* fraction, int* direction);

    bool wrap;
    int running;  // 1 forward, -1 backward, 0 stopped
    bool loop;
    uint32_t lerpTime;    // ms
    uint32_t timeOrigin;  // ms
};
