/*
 * Runs one script through expansion, reading and the name checks, in that order, and stops early
 * when its main file is unreadable.
 */
#include "GuiCheck.h"

#include "ScriptChecks.h"
#include "ScriptExpansion.h"
#include "ScriptReader.h"

void checkScript(const DataFolders& data, const std::string& scriptName, Diagnostics& diagnostics) {
    ScriptExpansion script;
    if (!script.expand(data, scriptName, diagnostics)) return;
    ScriptReader reader(script, diagnostics);
    const ScriptFacts facts = reader.read();
    checkNames(facts, data, diagnostics);
}
