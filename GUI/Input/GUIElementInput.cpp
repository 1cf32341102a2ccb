/*
 * Reads an input block into an ordered list of mappings and runs the action call that fits an
 * input code. parse gathers the codes of a name, or ANY, as pending until GUI_COMMAND turns them
 * into a mapping; processCode later searches the list from the front. The map owns its mappings
 * and their commands.
 */
#include "GUI/Input/GUIElementInput.h"

#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Input/GUIInputNameTable.h"
#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

GUIElementInput::GUIElementInput(GUI* owner)
    : GUIElementAttribute(owner), mappingCount(0), mappingCapacity(0), mappings(nullptr) {}

GUIElementInput::~GUIElementInput() { clearMappings(); }

void GUIElementInput::clearMappings() {
    for (int i = 0; i < mappingCount; ++i) {
        // The command comes from new and the mapping from mallocx, so each is freed in its own
        // way.
        delete mappings[i]->command;
        freex(mappings[i]);
    }
    freex(mappings);
    mappings = nullptr;
    mappingCount = 0;
    mappingCapacity = 0;
}

const GUIElementInput::Mapping* GUIElementInput::getMapping(int index) const {
    return (index >= 0 && index < mappingCount) ? mappings[index] : nullptr;
}

void GUIElementInput::appendMapping(int codeCount, const int* codes, GUICommand* command) {
    if (mappingCount == mappingCapacity) {
        ++mappingCapacity;  // input maps are small: grow one slot at a time
        mappings = static_cast<Mapping**>(
            reallocx(mappings, sizeof(Mapping*) * static_cast<size_t>(mappingCapacity)));
    }
    Mapping* mapping = static_cast<Mapping*>(mallocx(sizeof(Mapping), "GUI::New"));
    mapping->codeCount = codeCount;
    // For ANY the count is -1, so no code is copied and all ten slots become 0.
    for (int i = 0; i < mMAX_CODES; ++i) mapping->codes[i] = i < codeCount ? codes[i] : 0;
    mapping->command = command;
    mappings[mappingCount++] = mapping;
}

bool GUIElementInput::parse() {
    // Names can only be found once the table exists.
    GUIInputNameTable::build();
    if (parsed) return false;
    clearMappings();

    GUIParser* parser = gui->getParser();
    int pendingCount = 0;
    int pendingCodes[mMAX_CODES] = {};
    while (const char* token = parser->getNextToken()) {
        if (StringsIdentical(token, "END")) break;
        if (StringsIdentical(token, "ANY")) {
            pendingCount = mANY_CODE;
            continue;
        }
        if (StringsIdentical(token, "GUI_COMMAND")) {
            GUICommand* command = new GUICommand();
            command->parse(parser, gui);
            appendMapping(pendingCount, pendingCodes, command);
            // Names do not carry over: a second GUI_COMMAND straight after this one gets a mapping
            // with no codes, which never matches.
            pendingCount = 0;
            continue;
        }
        int count = 0;
        if (const int* codes = GUIInputNameTable::find(token, &count)) {
            // A name replaces what was pending: only the last name before GUI_COMMAND counts.
            // A mapping holds ten codes; a name with more keeps its first ten.
            pendingCount = count < mMAX_CODES ? count : mMAX_CODES;
            for (int i = 0; i < pendingCount; ++i) pendingCodes[i] = codes[i];
            continue;
        }
        if (!strstrx(token, "ANY")) services.consolePrintf("input [%s] not found in mapping list\n", token);
    }
    parsed = true;
    return true;
}

void GUIElementInput::processCode(int code) {
    for (int i = 0; i < mappingCount; ++i) {
        const Mapping* mapping = mappings[i];
        // ANY matches without looking at the codes, so an ANY mapping hides those after it. With
        // CLICK (9) first and ANY second, code 9 runs the first and code 11 the second.
        bool match = mapping->codeCount == mANY_CODE;
        for (int c = 0; !match && c < mapping->codeCount; ++c) match = mapping->codes[c] == code;
        if (match) {
            if (mapping->command) mapping->command->run(gui);
            return;
        }
    }
}
