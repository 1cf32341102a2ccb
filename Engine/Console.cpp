/*
 * Feeds queued text line by line, once per frame, to runLine, which tries "wait", then a command,
 * then a variable, and hands back how many frames its buffer should hold. Commands and variables
 * sit in two maps keyed without regard to case; the console owns the variables and gives out raw
 * pointers to them. Settings make a round trip: writeArchive saves them as "seta" lines, and
 * runFileNow plays those back through runLine and the handler that calls commandSet. The commands
 * and typed variables must therefore be registered before that file runs.
 */
#include "Engine/Console.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/HostSystem.h"
#include "Platform/Strings.h"

// A second registration under the same name, in whatever case, replaces the handler and help of
// the first.
void Console::addCommand(const char* name, Handler handler, const char* help) {
    mCommands[name] = Command{std::move(handler), help != nullptr ? help : ""};
}

EngineConsoleVariable* Console::addVariable(const char* name, int kind, const char* value, int flags,
                                            float minimum, float maximum) {
    // A known name keeps its kind, value, flags and range, and the arguments are ignored. Had a
    // "seta" line already made the name as a text variable, a typed registration coming later
    // would get that text variable back.
    auto found = mVariables.find(name);
    if (found != mVariables.end())
        return found->second.get();
    EngineConsoleVariable* variable = new EngineConsoleVariable(name, kind, value, flags, minimum, maximum);
    mVariables[name].reset(variable);
    return variable;
}

EngineConsoleVariable* Console::findVariable(const char* name) const {
    // The map's key is a std::string, which cannot be built from a null pointer.
    if (name == nullptr)
        return nullptr;
    auto found = mVariables.find(name);
    return found != mVariables.end() ? found->second.get() : nullptr;
}

// Not to be called from a command's handler: clearing mCommands destroys the function object that
// would still be running.
void Console::reset() {
    mCommands.clear();
    mVariables.clear();
    mBuffer.clear();
    mScriptBuffer.clear();
    mRequestedWait = 0;
}

void Console::addText(const char* text) {
    if (!mBuffer.addText(text))
        print("Command buffer full: text dropped\n");
}

void Console::addScriptText(const char* text) {
    if (!mScriptBuffer.addText(text))
        print("Script buffer full: text dropped\n");
}

bool Console::runScriptFile(const char* name, const char* text) {
    if (mScriptBuffer.pushFile(name, text)) return true;
    print("Script buffer full: %s dropped\n", name);
    return false;
}

void Console::runBuffer() {
    // The frame count from runLine goes back to the buffer that supplied the line, so a wait in
    // one does not pass to the other.
    auto run = [this](const char* line) { return runLine(line); };
    mBuffer.execute(run, MAX_LINES_PER_FRAME);
    mScriptBuffer.execute(run, MAX_LINES_PER_FRAME);
}

int Console::runLine(const char* line) {
    CommandArgs args(line);
    if (args.count() == 0)
        return 0;
    const char* name = args.at(0);
    // Tested before the maps, so a command or variable named "wait" could not be reached from a
    // line.
    if (stricmpx(name, "wait") == 0) {
        int frames = args.count() > 1 ? std::atoi(args.at(1)) : 1;
        // Held to 1 to 100000 frames: "wait 0" and "wait abc" (atoi gives 0) both wait 1.
        return frames < 1 ? 1 : (frames > 100000 ? 100000 : frames);
    }
    auto command = mCommands.find(name);
    if (command != mCommands.end()) {
        // Cleared so that a request left from outside this command is not counted as its own. A
        // handler that itself runs another command through runLine must call waitFrames after it,
        // since the inner call clears the request too.
        mRequestedWait = 0;
        command->second.handler(args);
        int wait = mRequestedWait;
        mRequestedWait = 0;
        return wait;
    }
    if (EngineConsoleVariable* variable = findVariable(name)) {
        if (args.count() == 1)
            print("\"%s\" is \"%s\"\n", variable->name(), variable->getString());
        else
            setVariable(variable, args.from(1));
        return 0;
    }
    print("Unknown command \"%s\"\n", name);
    return 0;
}

bool Console::isVariableName(const char* name) {
    size_t length = std::strlen(name);
    if (length == 0 || length >= EngineConsoleVariable::NAME_CAPACITY || std::strstr(name, "//") != nullptr)
        return false;
    for (const char* p = name; *p != 0; ++p)
        if ((unsigned char)*p <= ' ' || *p == 0x7f || *p == '"' || *p == ';') return false;
    return true;
}

void Console::commandSet(const CommandArgs& args, bool archive) {
    if (args.count() < 3) {
        print("usage: %s NAME VALUE\n", args.at(0));
        return;
    }
    EngineConsoleVariable* variable = findVariable(args.at(1));
    // Only a new name is checked. The variable starts empty and takes its value through
    // setVariable below, the same way as a known one.
    if (variable == nullptr) {
        if (!isVariableName(args.at(1))) {
            print(
                "%s: \"%s\" cannot name a variable: 1 to %d characters, without blanks, quotes, ';' or "
                "\"//\"\n",
                args.at(0), args.at(1), EngineConsoleVariable::NAME_CAPACITY - 1);
            return;
        }
        variable = addVariable(args.at(1), ConsoleVariable::KIND_STRING, "");
    }
    setVariable(variable, args.from(2));
    // Added even when the value was refused; a read-only variable marked this way is still left
    // out by writeArchive.
    if (archive) variable->addFlags(EngineConsoleVariable::ARCHIVE);
}

bool Console::setVariable(EngineConsoleVariable* variable, const char* text) {
    if (variable->setFromText(text)) return true;
    // The flag is looked at only after a refusal, to choose the message.
    if ((variable->flags() & EngineConsoleVariable::READ_ONLY) != 0)
        print("%s is read only\n", variable->name());
    else
        print("%s: \"%s\" is not a number; it stays \"%s\"\n", variable->name(), text, variable->getString());
    return false;
}

void Console::printv(const char* format, va_list args) {
    std::vfprintf(stdout, format, args);
    // Flushed at once, as redirected output is usually held in a buffer and would show up late.
    std::fflush(stdout);
}

void Console::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printv(format, args);
    va_end(args);
}

void Console::listCommands() {
    for (const auto& entry : mCommands)
        print("  %-14s %s\n", entry.first.c_str(), entry.second.help.c_str());
    print("%d commands\n", (int)mCommands.size());
}

void Console::listVariables() {
    for (const auto& entry : mVariables)
        print("  %-16s \"%s\"%s\n", entry.second->name(), entry.second->getString(),
              (entry.second->flags() & EngineConsoleVariable::ARCHIVE) != 0 ? " (archived)" : "");
    print("%d variables\n", (int)mVariables.size());
}

bool Console::writeArchive(const char* path) const {
    // The new text is built beside the target, which stays untouched until the finished file
    // replaces it.
    std::string temporary = std::string(path) + ".new";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr)
        return false;
    bool ok = std::fprintf(file, "// Written by the engine at exit: the archived console variables.\n") > 0;
    for (const auto& entry : mVariables) {
        EngineConsoleVariable& variable = *entry.second;
        // Read-only variables are skipped because setting them from the file would be refused at
        // the next start.
        if ((variable.flags() & EngineConsoleVariable::ARCHIVE) == 0 ||
            (variable.flags() & EngineConsoleVariable::READ_ONLY) != 0)
            continue;
        // A quote is written twice inside the quoted value; a line end cannot be written at all.
        std::string value;
        // For example, the value say "hi" becomes say ""hi"" and is written as "say ""hi""" with
        // the outer quotes.
        for (const char* p = variable.getString(); *p != 0; ++p) {
            if (*p == '"') value += '"';
            if (*p != '\n' && *p != '\r') value += *p;
        }
        ok = ok && std::fprintf(file, "seta %s \"%s\"\n", variable.name(), value.c_str()) > 0;
    }
    // The close comes first in the test so that it happens even after a failed write. Its result
    // counts, because buffered text may reach the disk only here.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || !host::replaceFile(temporary, path)) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool Console::runFileNow(const char* path) {
    // Binary mode makes the size found by seeking match the bytes read; the '\r' of a Windows line
    // end is therefore removed by hand below.
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    // The limit of an exec'd file, known before a byte is read: a file of commands larger than
    // the script buffer is not one the engine wrote.
    long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    if (size < 0 || size > (long)CommandBuffer::CAPACITY || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        print("%s is too large (%ld bytes; at most %ld)\n", path, size, (long)CommandBuffer::CAPACITY);
        return false;
    }
    std::string text((size_t)size, '\0');
    // Cut to what was really read, so a short read leaves no padding of NUL bytes to be taken for
    // line ends.
    text.resize(std::fread(&text[0], 1, text.size(), file));
    std::fclose(file);
    size_t firstNul = 0;
    // Done before the text is split: runLine takes a C string, which would end at the first NUL
    // and lose the rest of the line.
    if (const size_t nuls = readNulBytesAsLineEnds(&text[0], text.size(), &firstNul))
        print("%s line %lu: a NUL byte, read as a line end (%lu in the file)\n", path, (unsigned long)firstNul,
              (unsigned long)nuls);
    size_t lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The last line needs no line end. With "a\nb", start goes 0, 2, 4, and 4 is past the size
        // of 3, so the loop stops after two lines.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A console line holds MAX_LINE_CHARS; a longer one is refused whole, as a cut one could
        // run its tail as a command or set a value to its first part.
        if (line.size() > MAX_LINE_CHARS) {
            print("%s line %lu: %lu characters, at most %lu: the line is not run\n", path, (unsigned long)lineNumber,
                  (unsigned long)line.size(), (unsigned long)MAX_LINE_CHARS);
            continue;
        }
        // The returned frame count is dropped, so a "wait" in such a file delays nothing.
        runLine(line.c_str());
    }
    return true;
}
