#pragma once
// A GUI variable named by an element (caption PARAMS, a dependency's NAME, the variables the
// elements write), looked up by name the first time it is needed and then kept. Variables are
// declared only while the definition is read and live until the GUI is destroyed, after its
// screens, so a variable once found stays valid. A name not found is looked up again next time.
#include <cstdint>

class GUI;
class GUIVariable;

class GUIVariableLink {
public:
    enum Kind : uint8_t { UNKNOWN, FLOAT, INTEGER, STRING, MOVIE, OTHER };

    GUIVariableLink() = default;
    explicit GUIVariableLink(const char* variableName) : name(variableName) {}

    // `variableName` must outlive the link (a static text or a text its owner keeps).
    void setName(const char* variableName) {
        name = variableName;
        variable = nullptr;
        kind = UNKNOWN;
    }
    const char* getName() const { return name; }

    // The variable, or null when the GUI declares none of that name.
    GUIVariable* resolve(GUI* gui) {
        if (!variable) lookUp(gui);
        return variable;
    }
    // The type of the resolved variable (UNKNOWN when there is none).
    Kind getKind(GUI* gui) {
        if (!variable) lookUp(gui);
        return kind;
    }

private:
    void lookUp(GUI* gui);

    const char* name = nullptr;
    GUIVariable* variable = nullptr;
    Kind kind = UNKNOWN;
};
