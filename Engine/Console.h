#pragma once
// The engine console: commands and typed variables by name (ignoring case), the command
// buffer, and output to standard output.
#include <cstdarg>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Engine/CommandArgs.h"
#include "Engine/CommandBuffer.h"
#include "Engine/EngineConsoleVariable.h"
#include "Platform/Strings.h"

class Console {
public:
    typedef std::function<void(const CommandArgs& args)> Handler;
    static constexpr int MAX_LINES_PER_FRAME = 1000;
    static constexpr int MAX_EXEC_DEPTH = 8;  // files exec'd one inside another
    static constexpr size_t MAX_LINE_CHARS = CommandArgs::MAX_CHARS - 1;  // a line of a file run at once

    void addCommand(const char* name, Handler handler, const char* help);
    EngineConsoleVariable* addVariable(const char* name, int kind, const char* value, int flags = 0,
                                       float minimum = 0.0f, float maximum = 0.0f);
    EngineConsoleVariable* findVariable(const char* name) const;

    // Appends console text; complete lines run at the start of the next frame. The game's own
    // commands (menus, the engine) and scripted ones (command-line "+" commands, exec'd files)
    // go to two buffers: a script's "wait" holds back only the script, and what the menus send
    // runs at the next frame however long a script still waits.
    void addText(const char* text);
    void addScriptText(const char* text);
    // Runs a file's text before the rest of the script (exec); `name` identifies the file while
    // it runs. False, with a message, when it does not fit.
    bool runScriptFile(const char* name, const char* text);
    bool isRunningScriptFile(const char* name) const { return mScriptBuffer.isRunningFile(name); }
    int scriptFileDepth() const { return mScriptBuffer.fileDepth(); }
    // Runs what the buffers hold (called once per frame), at most MAX_LINES_PER_FRAME lines of
    // each: a longer run goes on in the next frames, so no script can hold a frame for long.
    void runBuffer();
    // Runs one line now; returns the frames to wait when the line was "wait" (or a command
    // asked for a wait through waitFrames).
    int runLine(const char* line);
    // "set NAME VALUE" and "seta" (which also archives): a name not yet known makes a text
    // variable, when it is one the config file can hold (isVariableName); else a message.
    void commandSet(const CommandArgs& args, bool archive);
    // 1 to 63 characters, none of them blank, a control character, '"' or ';', and no "//":
    // a name that comes back from the config file as the same one word.
    static bool isVariableName(const char* name);
    // Sets the variable from console text; when it keeps its value (read only, or a number
    // that is not finite) says why and returns false.
    bool setVariable(EngineConsoleVariable* variable, const char* text);
    // For a command that needs the frame to finish before the next line runs.
    void waitFrames(int frames) { mRequestedWait = frames; }

    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void printv(const char* format, va_list args);

    void listCommands();
    void listVariables();
    // Writes "seta NAME "VALUE"" for every archived variable, the value's quotes doubled; false
    // when the file cannot be written. The text goes to a temporary file renamed into place, so
    // a crash never leaves half a file.
    bool writeArchive(const char* path) const;
    // Runs every line of the file at once (one command per line); false when there is no file,
    // or it is larger than an exec'd file may be (refused with a message). A line longer than
    // MAX_LINE_CHARS is refused whole, with a message; a NUL byte is read as a line end.
    bool runFileNow(const char* path);
    bool isWaiting() const { return mBuffer.isWaiting() || mScriptBuffer.isWaiting(); }
    // Forgets every command and variable and empties both buffers: the console as a new process
    // has it. Pointers to its variables are invalid afterwards.
    void reset();

private:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const {
            return stricmpx(a.c_str(), b.c_str()) < 0;
        }
    };
    struct Command {
        Handler handler;
        std::string help;
    };
    std::map<std::string, Command, NoCase> mCommands;
    std::map<std::string, std::unique_ptr<EngineConsoleVariable>, NoCase> mVariables;
    CommandBuffer mBuffer;        // the game's own commands
    CommandBuffer mScriptBuffer;  // scripted commands
    int mRequestedWait = 0;
};
