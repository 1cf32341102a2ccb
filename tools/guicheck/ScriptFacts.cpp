/*
 * Looks names up in the collected facts by linear search with exact, case-sensitive comparison; a
 * pointer from variable() holds only until the variables list grows again.
 */
#include "ScriptFacts.h"

const Declared* ScriptFacts::variable(const std::string& name) const {
    for (const Declared& v : variables)
        if (v.name == name) return &v;  // the first declaration of a name wins
    return nullptr;
}

bool ScriptFacts::hasGeneric(const std::string& name) const {
    for (const Declared& g : generics)
        if (g.name == name) return true;
    return false;
}

bool ScriptFacts::hasAction(const std::string& name) const {
    for (const Declared& a : actions)
        if (a.name == name) return true;
    return false;
}
