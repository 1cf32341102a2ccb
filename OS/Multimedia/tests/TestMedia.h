#pragma once
// Test media made at run time with tools from the distribution (sox, oggenc) in a private
// temporary folder that is removed when the test program ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace TestMedia {

inline std::string run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0 ? "ok" : "";
}

inline const std::string& directory() {
    static std::string path = [] {
        char pattern[] = "/tmp/marlin-audio-XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string folder = made ? made : "/tmp";
        static std::string removeAtExit = folder;
        std::atexit([] { run("rm -rf '" + removeAtExit + "'"); });
        return folder;
    }();
    return path;
}

inline std::string path(const std::string& name) { return directory() + "/" + name; }

// `sox -n <format> file synth <synth>`; returns the path, or "" when sox failed.
inline std::string synth(const std::string& name, const std::string& format, const std::string& synthesis) {
    const std::string file = path(name);
    return run("sox -n " + format + " '" + file + "' synth " + synthesis).empty() ? "" : file;
}

// oggenc of a WAV file at a quality (or a managed bit rate); returns the path or "".
inline std::string oggenc(const std::string& name, const std::string& wav, const std::string& options = "-q 4") {
    const std::string file = path(name);
    return run("oggenc -Q " + options + " -o '" + file + "' '" + wav + "'").empty() ? "" : file;
}

inline std::vector<uint8_t> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string file = path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

inline void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A copy of a RIFF file with one more chunk at its end (RIFF size fixed up).
inline std::string withChunk(const std::string& name, const std::string& wav, const char id[4],
                             const std::vector<uint8_t>& body) {
    std::vector<uint8_t> bytes = readFile(wav);
    if (bytes.size() & 1) bytes.push_back(0);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(id[i]));
    const size_t sizeAt = bytes.size();
    bytes.resize(bytes.size() + 4);
    put32(bytes, sizeAt, static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() & 1) bytes.push_back(0);
    put32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    return writeFile(name, bytes);
}

// A "cue " chunk with one cue point at sample 0.
inline std::vector<uint8_t> cueChunkBody() {
    std::vector<uint8_t> body(4 + 24, 0);
    put32(body, 0, 1);                                            // one cue point
    put32(body, 4, 1);                                            // its id
    body[12] = 'd', body[13] = 'a', body[14] = 't', body[15] = 'a';  // in the "data" chunk
    return body;
}

inline std::string randomBytes(const std::string& name, size_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
    return writeFile(name, bytes);
}

}  // namespace TestMedia
