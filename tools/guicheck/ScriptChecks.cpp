/*
 * Follows the names collected from a script to what they name and reports those that lead nowhere.
 * checkNames builds a Checker for one run, which goes through the uses in keyword values first and
 * the action calls second. A call's action name picks a method for its arguments from a table, and
 * these methods share the need helpers, which fetch through argument() so that missing arguments
 * and placeholders are handled in one place. The facts are only read, so no check depends on the
 * outcome of another.
 */
#include "ScriptChecks.h"

#include <functional>
#include <map>

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A placeholder of the calling action's arguments: only known when the call runs.
bool isPlaceholder(const std::string& text) { return text.find("$param") != std::string::npos; }

// Keeps references only, so the facts, the data folders and the diagnostics must outlive it.
class Checker {
public:
    Checker(const ScriptFacts& f, const DataFolders& d, Diagnostics& diag) : facts(f), data(d), diagnostics(diag) {}

    void run() {
        for (const NameUse& use : facts.uses) checkUse(use);
        for (const ActionCall& call : facts.calls) checkCall(call);
    }

private:
    void error(const Place& at, const std::string& message) { diagnostics.error(at, message); }
    void warning(const Place& at, const std::string& message) { diagnostics.warning(at, message); }

    // Null counts as no match, so callers test for an undeclared variable first to give it a
    // message of its own.
    bool isType(const Declared* v, std::initializer_list<const char*> kinds) const {
        if (!v) return false;
        for (const char* kind : kinds)
            if (v->kind == kind) return true;
        return false;
    }

    // Picks the check by the role of the value. Roles without a case, such as NUMBER or CHOICE,
    // fall to the default and are not looked up.
    void checkUse(const NameUse& use) {
        switch (use.role) {
            case Grammar::VARIABLE: {
                const Declared* v = facts.variable(use.name);
                // The tests form one chain, so a use gets at most one message. An undeclared name
                // is an error; a declared variable of a kind that the context cannot use is only a
                // warning.
                if (!v) {
                    error(use.place, use.context + " names variable " + use.name + ", which is not declared");
                } else if (use.context == "PARAMS" &&
                           !isType(v, {"GUI_VARIABLE_FLOAT", "GUI_VARIABLE_INTEGER", "GUI_VARIABLE_STRING"})) {
                    warning(use.place, "PARAMS names " + v->kind + " " + use.name + ", which a caption cannot show");
                } else if (use.context == "GUI_DEPENDENCY NAME" &&
                           !isType(v, {"GUI_VARIABLE_FLOAT", "GUI_VARIABLE_INTEGER", "GUI_VARIABLE_MOVIE"})) {
                    warning(use.place, "GUI_DEPENDENCY follows " + v->kind + " " + use.name + ", which always reads as 0");
                }
                break;
            }
            case Grammar::TEXTURE_OR_VARIABLE: {
                const Declared* v = facts.variable(use.name);
                // Here, unlike for a plain VARIABLE, the order in the script matters too: a
                // variable of the right kind is still an error when it is declared after this use.
                if (!v) {
                    error(use.place, "TEXTURE @" + use.name + " names no variable");
                } else if (!isType(v, {"GUI_VARIABLE_TEXTURE", "GUI_VARIABLE_MOVIE"})) {
                    error(use.place, "TEXTURE @" + use.name + " names " + v->kind + " " + use.name +
                                         ", not a texture or movie variable");
                } else if (!use.declaredBefore) {
                    error(use.place, "TEXTURE @" + use.name + " is read before variable " + use.name +
                                         " is declared (" + v->place.file + ":" + std::to_string(v->place.line) + ")");
                }
                break;
            }
            case Grammar::FONT:
                // Both files are needed and each is tested by itself, so a font with neither gives
                // two errors.
                for (const char* extension : {".png", ".dat"})
                    if (!data.exists(use.name + extension))
                        error(use.place, "font " + quoted(use.name) + " has no file " + use.name + extension);
                break;
            case Grammar::TEXTURE:
                if (!data.exists(use.name)) error(use.place, "texture " + quoted(use.name) + " does not exist");
                break;
            case Grammar::MATERIAL:
                // Only a warning, because the engine has a fallback for a material, while a
                // missing texture or movie is an error.
                if (!data.exists("materials/" + use.name + ".mat"))
                    warning(use.place, "material " + quoted(use.name) + " has no file materials/" + use.name +
                                           ".mat; the engine uses its default material");
                break;
            case Grammar::MOVIE: {
                // A dot anywhere in the name keeps it as written: "intro" is looked up as
                // "intro.avi", "intro.mpg" as itself.
                const std::string file = use.name.find('.') != std::string::npos ? use.name : use.name + ".avi";
                if (!data.exists(file)) error(use.place, "movie " + quoted(file) + " does not exist");
                break;
            }
            default:
                break;
        }
    }

    // --- action calls -----------------------------------------------------------------------

    void checkCall(const ActionCall& call) {
        // Operands come before the action name is looked at, so they are checked even when the
        // action is unknown or a placeholder.
        for (const std::string& operand : call.operands) {
            if (isPlaceholder(operand) || facts.variable(operand)) continue;
            // Only the start of the operand is tested: blanks, one optional minus, then a digit. "
            // -12" passes, "abc" and ".5" do not. An empty or blank operand leaves i at npos,
            // which fails the size test below and so counts as no number.
            size_t i = operand.find_first_not_of(" \t\r\n");
            if (i != std::string::npos && operand[i] == '-') ++i;
            // The cast is needed because isdigit is undefined for negative char values, which
            // bytes above 127 can be.
            const bool number = i < operand.size() && isdigit(static_cast<unsigned char>(operand[i]));
            if (!number)
                warning(call.place, "comparison operand " + quoted(operand) +
                                        " is neither a number nor a declared variable");
        }
        if (isPlaceholder(call.action)) return;
        // An unknown action ends the check here, so its arguments draw no further messages.
        if (!actionExists(call.action)) {
            error(call.place, "no action " + call.action + " (not built in, not a GUI_ACTION of the script, "
                                                        "not given by the dialog layer)");
            return;
        }
        // Built once, on the first call that gets this far. An action without an entry has only
        // its name and operands checked; a new argument check needs a method and a line here.
        static const std::map<std::string, void (Checker::*)(const ActionCall&)> kArgumentChecks = {
            {"GUI_ACTION_SET_FOCUS", &Checker::setFocus},
            {"GUI_ACTION_SET_VARIABLE", &Checker::firstIsVariable},
            {"GUI_ACTION_ADD_VARIABLE", &Checker::firstIsVariable},
            {"GUI_ACTION_SET_VARIABLE_VARIABLE", &Checker::twoVariables},
            {"GUI_ACTION_VCR_VARIABLE", &Checker::vcr},
            {"GUI_ACTION_MOVIE_VARIABLE", &Checker::movie},
            {"GUI_ACTION_COPY_ATTRIBUTE", &Checker::copyAttribute},
            {"GUI_ACTION_SCROLL_TEXT_WINDOW", &Checker::scrollTextWindow},
            {"GUI_ACTION_SLIDER_HELPER", &Checker::slider},
            {"GUI_ACTION_EXECUTE", &Checker::execute},
            {"GUI_ACTION_TEXT_ENTRY_HELPER", &Checker::textEntry},
            {"GUI_ACTION_DIALOG", &Checker::dialog},
            {"GUI_ACTION_MARLIN_SOUND", &Checker::marlinSound},
            {"GUI_ACTION_PLAY_SOUND", &Checker::playSound},
        };
        // A String variable named like the action may redirect the call elsewhere at run time.
        if (facts.variable(call.action)) return;
        auto check = kArgumentChecks.find(call.action);
        if (check != kArgumentChecks.end()) (this->*check->second)(call);
    }

    // Also used by dialog() for LOADACTION, so a change to what counts as an action affects both
    // the calls and the names handed to the dialog layer.
    bool actionExists(const std::string& name) const {
        for (const std::string& a : Grammar::builtInActions())
            if (a == name) return true;
        for (const std::string& a : Grammar::dialogActions())
            if (a == name) return true;
        if (facts.hasAction(name)) return true;
        const Declared* v = facts.variable(name);
        return v && v->kind == "GUI_VARIABLE_STRING";  // names the action to run
    }

    // The argument `index`, or null (and an error) when the call does not give it: the action
    // then reads its placeholder text. Null too for a placeholder of an enclosing action.
    const std::string* argument(const ActionCall& call, size_t index) {
        // The index counts from 0 and the message from 1, but $param keeps the 0-based number:
        // index 2 reports "needs argument 3" and $param2. A returned pointer leads into
        // call.arguments and lasts only as long as the call does.
        if (index >= call.arguments.size()) {
            error(call.place, call.action + " needs argument " + std::to_string(index + 1) +
                                  "; without it the action reads the text $param" + std::to_string(index));
            return nullptr;
        }
        return isPlaceholder(call.arguments[index]) ? nullptr : &call.arguments[index];
    }

    // With no kinds given, a declared variable of whatever kind will do. A null from argument()
    // ends the check quietly, since a missing argument has been reported by then and a placeholder
    // cannot be judged.
    void needVariable(const ActionCall& call, size_t index, std::initializer_list<const char*> kinds = {}) {
        const std::string* name = argument(call, index);
        if (!name) return;
        const Declared* v = facts.variable(*name);
        if (!v) {
            error(call.place, call.action + " names variable " + *name + ", which is not declared");
        } else if (kinds.size() && !isType(v, kinds)) {
            std::string wanted;
            // Joins the accepted kinds for the message, for example "GUI_VARIABLE_FLOAT or
            // GUI_VARIABLE_INTEGER".
            for (const char* kind : kinds) wanted += std::string(wanted.empty() ? "" : " or ") + kind;
            error(call.place, call.action + " needs " + wanted + "; " + *name + " is " + v->kind);
        }
    }

    void needGeneric(const ActionCall& call, size_t index) {
        const std::string* name = argument(call, index);
        if (name && !facts.hasGeneric(*name)) error(call.place, call.action + " names no generic " + quoted(*name));
    }

    // The choices use the '|' form of Grammar::isChoice and are printed unchanged in the message.
    void needChoice(const ActionCall& call, size_t index, const char* choices) {
        const std::string* word = argument(call, index);
        if (word && !Grammar::isChoice(choices, *word))
            error(call.place, call.action + " " + quoted(*word) + " is not one of " + choices + ": it does nothing");
    }

    // Does not use needGeneric, because a String variable is accepted as well as a generic. The
    // generic is tried first, so a name that is both passes at once.
    void setFocus(const ActionCall& call) {
        const std::string* name = argument(call, 0);
        if (!name || facts.hasGeneric(*name)) return;
        const Declared* v = facts.variable(*name);
        if (v && v->kind == "GUI_VARIABLE_STRING") return;  // holds the generic's name
        error(call.place, "GUI_ACTION_SET_FOCUS names no generic " + quoted(*name));
    }
    void firstIsVariable(const ActionCall& call) { needVariable(call, 0); }
    void twoVariables(const ActionCall& call) {
        needVariable(call, 0);
        needVariable(call, 1);
    }
    void vcr(const ActionCall& call) {
        needVariable(call, 0, {"GUI_VARIABLE_FLOAT", "GUI_VARIABLE_INTEGER"});
        needChoice(call, 1, "PAUSE|PLAY|REVERSE|REWIND|FASTFORWARD");
    }
    void movie(const ActionCall& call) {
        needVariable(call, 0, {"GUI_VARIABLE_MOVIE"});
        needChoice(call, 1, "UPDATE|PLAY|STOP|FREE");
    }
    void copyAttribute(const ActionCall& call) {
        needGeneric(call, 0);
        needGeneric(call, 1);
        needChoice(call, 2, "SCREEN_RECT");
    }
    void scrollTextWindow(const ActionCall& call) { needGeneric(call, 0); }
    // The generic in argument 7 is demanded for UPDATE only. The size test guards the direct
    // indexing; a missing first argument has already been reported by needChoice.
    void slider(const ActionCall& call) {
        needChoice(call, 0, "UPDATE|REFRESH");
        needVariable(call, 4, {"GUI_VARIABLE_FLOAT"});
        needVariable(call, 5, {"GUI_VARIABLE_FLOAT"});
        if (call.arguments.size() > 0 && call.arguments[0] == "UPDATE") needGeneric(call, 6);
    }
    void execute(const ActionCall& call) {
        needChoice(call, 0, "ADDLINE|ADD|GETCVAR");
        // GETCVAR needs a variable in its third argument to receive the result. For the other
        // commands argument() is called just for its error: the second argument must be present,
        // but its text is not examined.
        if (!call.arguments.empty() && call.arguments[0] == "GETCVAR")
            needVariable(call, 2, {"GUI_VARIABLE_STRING", "GUI_VARIABLE_FLOAT"});
        else
            argument(call, 1);
    }
    void textEntry(const ActionCall& call) {
        needChoice(call, 0, "BEGINENTRY|ENDENTRY|SETPARAMS|ISEDITING");
        // needChoice has reported the missing command by now, and the code below indexes
        // arguments[0].
        if (call.arguments.empty()) return;
        const std::string& command = call.arguments[0];
        if (command == "BEGINENTRY") needVariable(call, 1, {"GUI_VARIABLE_STRING"});
        if (command == "ISEDITING") {
            // ISEDITING takes the word ANY in place of a variable. The null test also keeps a
            // missing argument from being reported a second time by needVariable.
            const std::string* edited = argument(call, 1);
            if (edited && *edited != "ANY") needVariable(call, 1, {"GUI_VARIABLE_STRING"});
            needVariable(call, 2, {"GUI_VARIABLE_FLOAT"});
        }
    }
    // The meaning of the second argument depends on the command: an action name for LOADACTION, a
    // menu script for the other three. An unknown command gets its error from needChoice and no
    // file test.
    void dialog(const ActionCall& call) {
        needChoice(call, 0, "OPENMENU|CLOSEMENU|LOADACTION|SETVARIABLE");
        if (call.arguments.empty()) return;
        const std::string& command = call.arguments[0];
        const std::string* target = argument(call, 1);
        if (!target) return;
        if (command == "LOADACTION") {
            // GUI_ACTION_MARLIN_SOUND is accepted by name, whether or not actionExists knows it.
            if (*target != "GUI_ACTION_MARLIN_SOUND" && !actionExists(*target))
                warning(call.place, "GUI_ACTION_DIALOG LOADACTION " + *target + ": the engine registers no such action");
            return;
        }
        // A text variable's value stands for the argument (THIS_MENU, for example).
        const Declared* v = facts.variable(*target);
        if (v) return;
        if ((command == "OPENMENU" || command == "CLOSEMENU" || command == "SETVARIABLE") && !data.exists(*target))
            error(call.place, "GUI_ACTION_DIALOG " + command + " names menu script " + quoted(*target) +
                                  ", which does not exist");
        // Only the presence of these two arguments is checked; what they hold is not followed.
        if (command == "SETVARIABLE") {
            argument(call, 2);
            argument(call, 3);
        }
    }
    // Accepts a declared variable in place of a name. Otherwise "click" is looked up as
    // "sounds/click.wav", while a name with a dot is taken as the path itself.
    void marlinSound(const ActionCall& call) {
        const std::string* name = argument(call, 0);
        if (!name || facts.variable(*name)) return;
        const std::string file = name->find('.') != std::string::npos ? *name : "sounds/" + *name + ".wav";
        if (!data.exists(file)) error(call.place, "sound " + quoted(*name) + " has no file " + file);
    }
    // Unlike marlinSound, the argument is the path as written: no folder or extension is added,
    // and a variable name is not accepted in its place.
    void playSound(const ActionCall& call) {
        const std::string* name = argument(call, 0);
        if (name && !data.exists(*name)) error(call.place, "sound file " + quoted(*name) + " does not exist");
    }

    const ScriptFacts& facts;
    const DataFolders& data;
    Diagnostics& diagnostics;
};

}  // namespace

// Gives no result of its own; what was found is known from the diagnostics alone.
void checkNames(const ScriptFacts& facts, const DataFolders& data, Diagnostics& diagnostics) {
    Checker(facts, data, diagnostics).run();
}
