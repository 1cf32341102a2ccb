#pragma once
// A generic's input map (block GUI_INPUT): an ordered list of mappings, each binding a set of
// input codes, or any code, to one action call. The first mapping that matches a code runs.
#include "GUI/Elements/GUIElementAttribute.h"

class GUICommand;

class GUIElementInput : public GUIElementAttribute {
public:
    static constexpr int mMAX_CODES = 10;
    static constexpr int mANY_CODE = -1;  // `codeCount` of a mapping that takes every code

    struct Mapping {
        int codeCount;
        int codes[mMAX_CODES];
        GUICommand* command;
    };

    explicit GUIElementInput(GUI* owner);
    ~GUIElementInput() override;

    bool parse() override;
    // Runs the action call of the first mapping that takes `code`; nothing when none does.
    void processCode(int code);

    int getMappingCount() const { return mappingCount; }
    const Mapping* getMapping(int index) const;

private:
    void appendMapping(int codeCount, const int* codes, GUICommand* command);
    void clearMappings();

    int mappingCount;
    int mappingCapacity;
    Mapping** mappings;
};
