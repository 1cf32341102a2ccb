#pragma once
// What reading a script found: the names it declares and the names it uses, each with its
// place, for the checks that follow names to what they name.
#include <string>
#include <vector>

#include "Grammar.h"

struct Place {
    std::string file;
    int line = 0;
    std::string macro;  // the macro whose value this came from, with the place of its !define
};

struct Declared {
    std::string name;
    std::string kind;  // a variable's declaration word; empty for generics, screens, actions
    Place place;
    int group = 0;  // generics: the screen they stand on
};

// A name used as a value: a variable, font, texture, material or movie.
struct NameUse {
    std::string name;
    Grammar::Role role;
    std::string context;      // the keyword it follows, for messages
    Place place;
    bool declaredBefore = false;  // TEXTURE @name: the variable existed when the block was read
};

// One action call as it stands in the script.
struct ActionCall {
    std::string action;
    std::vector<std::string> arguments;
    std::vector<std::string> operands;  // of its comparison
    Place place;
};

struct ScriptFacts {
    std::vector<Declared> variables;
    std::vector<Declared> generics;
    std::vector<Declared> screens;
    std::vector<Declared> actions;  // user-defined
    std::vector<NameUse> uses;
    std::vector<ActionCall> calls;

    const Declared* variable(const std::string& name) const;
    bool hasGeneric(const std::string& name) const;
    bool hasAction(const std::string& name) const;
};
