// GUI script reading against a plain baseline.
//
//   BM_Tokenizer / BM_TokenizerBaseline: every token of a large generated script (quotes,
//     comments, CR LF lines), against splitting the same bytes into lines with memchr.
//   BM_LoadDefinition / BM_LoadDefinitionBaseline: GUI::initialize of a definition with 50
//     !include files and 200 !define macros through an in-memory engine (the GUI object is
//     created and destroyed each time), against a memchr line split of the same files.
//   BM_LoadLongScript/<kind>/<lines> and its baseline: a script of 25 000 to 200 000 lines of one
//     kind (unused !define lines, or variable declarations), with the fitted growth ("BigO"): a
//     load grows with the lines, as the line split does, not with their square.
//
// Throughput is reported in bytes per second of script text.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GUI/Core/GUI.h"
#include "GUI/Library/GUIExports.h"
#include "GUI/Script/GUIParser.h"
#include "Platform/Memory.h"

namespace {

// A menu-like script: generics with quoted texts, numbers and comments.
std::string generateScript(size_t bytes) {
    std::string text;
    int n = 0;
    // The size is tested only between blocks, so the text always ends after a complete END line
    // and runs past the requested bytes by less than one block.
    while (text.size() < bytes) {
        const std::string i = std::to_string(n++);
        text += "GUI_GENERIC  # generic " + i + "\r\n";
        text += "\tNAME \"Button " + i + "\"\r\n";
        text += "\tZ_PLANE 5\r\n";
        // The block number becomes the integer part of the second coordinate: block 7 gives 32.0
        // 7.5 300 48, so both integers and decimals get tokenized.
        text += "\tSCREEN_RECT 32.0 " + i + ".5 300 48\r\n";
        text += "\tGUI_CAPTION TEXT \"Start the game, " + i + "\" PARAMS SPEED END\r\n";
        text += "\tGET_FOCUS GUI_COMMAND GUI_ACTION_SET_VARIABLE SELECTED " + i + " END\r\n";
        text += "END\r\n";
    }
    return text;
}

// Counts line feeds, not lines: "a\r\nb" gives 1 because the unfinished last line has none. The
// search is bounded by size, so the data needs no terminator, and zero bytes give 0.
size_t countLines(const char* data, size_t size) {
    size_t lines = 0;
    const char* p = data;
    const char* end = data + size;
    while (const void* hit = memchr(p, '\n', static_cast<size_t>(end - p))) {
        ++lines;
        // After a final line feed p equals end, so the next memchr searches zero bytes, finds
        // nothing and ends the loop.
        p = static_cast<const char*>(hit) + 1;
    }
    return lines;
}

// Built on the first call and then shared, so the tokenizer and its baseline read identical bytes.
// Both call it before their timed loops, which keeps the generation out of the figures.
const std::string& tokenizerScript() {
    static const std::string script = generateScript(4 * 1024 * 1024);
    return script;
}

void BM_Tokenizer(benchmark::State& state) {
    // A writable copy with its own terminator, because setParseData is given -1 here and not a
    // length.
    std::vector<char> text(tokenizerScript().begin(), tokenizerScript().end());
    text.push_back('\0');
    GUIParser parser;
    parser.initialize();
    size_t tokens = 0;
    for (auto _ : state) {
        // Sets the text again for each pass; without this, the passes after the first would start
        // where the previous one had run out of tokens.
        parser.setParseData(text.data(), -1);
        while (parser.getNextToken()) ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
    // Leaves out the added terminator, so the byte count per pass equals the baseline's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() - 1));
}
BENCHMARK(BM_Tokenizer)->Unit(benchmark::kMillisecond);

void BM_TokenizerBaseline(benchmark::State& state) {
    const std::string& text = tokenizerScript();
    size_t lines = 0;
    for (auto _ : state) lines += countLines(text.data(), text.size());
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TokenizerBaseline)->Unit(benchmark::kMillisecond);

// ---- the definition with includes and defines, served from memory ----

std::map<std::string, std::string> files;

// Fills the files map with one main script and its 50 parts. The part number is built into each
// macro name, so the 4 defines per part make 200 distinct macros and none replaces another.
void buildDefinition() {
    std::string main = "# a menu made of 50 parts\r\nGUI_FLAGS USE_CURSOR END\r\n";
    for (int part = 0; part < 50; ++part) {
        const std::string p = std::to_string(part);
        main += "!include gui/Scripts/parts/part" + p + ".txt\r\n";
        std::string text = "# part " + p + "\r\n";
        text += "!define P" + p + "_MIN 0\r\n";
        text += "!define P" + p + "_MAX 10\r\n";
        text += "!define P" + p + "_NAME SPEED" + p + "\r\n";
        text += "!define P" + p + "_TEXT \"text of part " + p + "\"\r\n";
        // Name and limits are given as macros, so this line depends on substitution. For part 7,
        // P7_NAME stands for SPEED7 and the limits for 0 and 10, with the initial 5 between them.
        text += "GUI_VARIABLE_FLOAT NAME P" + p + "_NAME MIN_VALUE P" + p + "_MIN MAX_VALUE P" + p +
                "_MAX INITIAL_VALUE 5 END\r\n";
        text += "GUI_VARIABLE_STRING NAME TEXT" + p + " VALUE P" + p + "_TEXT END\r\n";
        text += "GUI_ACTION NAME Action" + p + "\r\n";
        text += "GUI_COMMAND GUI_ACTION_SET_VARIABLE P" + p + "_NAME P" + p + "_MAX END\r\n";
        text += "END\r\n";
        text += generateScript(2048);  // body text the macros are searched through
        files["gui/Scripts/parts/part" + std::to_string(part) + ".txt"] = text;
    }
    main += "END\r\n";
    files["gui/Scripts/bench.txt"] = main;
}

void consolePrintf(const char*, ...) {}

// Returns the map's own bytes without copying, so the caller must neither write to nor free them.
// They stay valid until that entry is reassigned or erased; adding other files doesn't move them.
char* loadFileTemporary(const char* path, int* size) {
    auto found = files.find(path);
    if (found == files.end()) {
        *size = 0;
        return nullptr;
    }
    *size = static_cast<int>(found->second.size());
    return const_cast<char*>(found->second.data());
}

// Unlike the temporary variant, this hands over a separate heap buffer, which has to go back
// through freeFile because mallocx pairs with freex. The extra terminating byte is not counted in
// size.
char* loadFile(const char* path, int* size) {
    const std::string& text = files[path];
    char* buffer = static_cast<char*>(mallocx(text.size() + 1, "BenchEngine"));
    memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    *size = static_cast<int>(text.size());
    return buffer;
}

void freeFile(char* buffer) { freex(buffer); }

ConsoleVariable* findConsoleVariable(const char*) { return nullptr; }

// The services table is static so that its address stays valid after the return, while api is
// needed only for this call. GUI_init is read from api only once GUI_api has returned 1.
bool startLibrary() {
    static GUIEngineServices table{};
    table.version = GUIEngineServices::VERSION;
    table.size = GUIEngineServices::SIZE;
    table.consolePrintf = &consolePrintf;
    table.loadFileTemporary = &loadFileTemporary;
    table.loadFile = &loadFile;
    table.freeFile = &freeFile;
    table.findConsoleVariable = &findConsoleVariable;
    GUIApiTable api{};
    return GUI_api(1, 20, &api) == 1 && api.GUI_init(&table) == 1;
}

// Adds up whatever the map holds, so the result is the definition's size only while no other
// script is stored there.
size_t definitionBytes() {
    size_t bytes = 0;
    for (const auto& file : files) bytes += file.second.size();
    return bytes;
}

void BM_LoadDefinition(benchmark::State& state) {
    if (files.empty()) buildDefinition();
    // Google Benchmark may call this function several times while it settles the iteration count;
    // the static limits the start to the first call.
    static const bool started = startLibrary();
    if (!started) {
        state.SkipWithError("GUI_init refused the services table");
        return;
    }
    for (auto _ : state) {
        GUI* gui = new GUI();
        gui->initialize("gui/Scripts/bench.txt", true);
        benchmark::DoNotOptimize(gui);
        delete gui;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(definitionBytes()));
}
BENCHMARK(BM_LoadDefinition)->Unit(benchmark::kMillisecond);

void BM_LoadDefinitionBaseline(benchmark::State& state) {
    // Builds the files here too, since a filter can select this benchmark alone.
    if (files.empty()) buildDefinition();
    size_t lines = 0;
    for (auto _ : state) {
        for (const auto& file : files) lines += countLines(file.second.data(), file.second.size());
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(definitionBytes()));
}
BENCHMARK(BM_LoadDefinitionBaseline)->Unit(benchmark::kMillisecond);

// ---- long scripts of one kind of line ----

std::string longScript(int kind, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        // Each pass appends one whole line, as the conditional takes in both concatenations. With
        // i = 2, kind 0 gives "!define UNUSED_2 value 2" and any other kind declares V_2.
        text += kind == 0 ? "!define UNUSED_" + n + " value " + n + "\r\n"
                          : "GUI_VARIABLE_INTEGER NAME V_" + n + " END\r\n";
    }
    return text;
}

void BM_LoadLongScript(benchmark::State& state, int kind) {
    static const bool started = startLibrary();
    if (!started) {
        state.SkipWithError("GUI_init refused the services table");
        return;
    }
    // Each size overwrites the same path, and text refers to the stored string itself, so the
    // bytes reported are those the library loads. Generation stays outside the timed loop.
    const std::string& text = files["gui/Scripts/long.txt"] = longScript(kind, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GUI* gui = new GUI();
        gui->initialize("gui/Scripts/long.txt", true);
        benchmark::DoNotOptimize(gui);
        delete gui;
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LoadLongScriptBaseline(benchmark::State& state, int kind) {
    const std::string text = longScript(kind, static_cast<int>(state.range(0)));
    size_t lines = 0;
    for (auto _ : state) lines += countLines(text.data(), text.size());
    benchmark::DoNotOptimize(lines);
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Runs 25000, the powers of two 32768, 65536 and 131072, then 200000. Complexity() fits its curve
// over these, using the N each run sets.
#define LONG_SCRIPT_SIZES RangeMultiplier(2)->Range(25000, 200000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK_CAPTURE(BM_LoadLongScript, defines, 0)->LONG_SCRIPT_SIZES;
BENCHMARK_CAPTURE(BM_LoadLongScript, variables, 1)->LONG_SCRIPT_SIZES;
BENCHMARK_CAPTURE(BM_LoadLongScriptBaseline, defines, 0)->LONG_SCRIPT_SIZES;
BENCHMARK_CAPTURE(BM_LoadLongScriptBaseline, variables, 1)->LONG_SCRIPT_SIZES;

}  // namespace

// Stays outside the unnamed namespace because it defines main, which must be global.
BENCHMARK_MAIN();
