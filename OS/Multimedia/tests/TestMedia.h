#pragma once
// Test media. Those that sox and oggenc make are made by the build (TestMedia.cmake), so that no
// test runs a tool (the Windows tests run under Wine, where neither exists): built() names them.
// What a test writes itself goes to a private temporary folder, removed when the program ends.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#if !defined(MARLIN_TEST_MEDIA_DIR)
#error "the test program needs marlin_test_media(<target>) in its CMakeLists.txt (TestMedia.cmake)"
#endif

namespace TestMedia {

// A file the build made, by its name in TestMedia.cmake.
inline std::string built(const std::string& name) { return std::string(MARLIN_TEST_MEDIA_DIR) + "/" + name; }

inline bool exists(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// The program's own folder under the system's temporary folder, made on first use.
inline const std::filesystem::path& directory() {
    namespace fs = std::filesystem;
    struct Folder {
        fs::path path;
        ~Folder() {
            std::error_code ignored;
            if (!path.empty()) fs::remove_all(path, ignored);
        }
    };
    static const Folder folder = [] {
        std::error_code error;
        const fs::path base = fs::temp_directory_path(error);
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        std::mt19937 generator(std::random_device{}() ^ static_cast<uint32_t>(now));
        // A name no other program holds: create_directory says false for one that exists.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = base / ("marlin-audio-" + std::to_string(generator()));
            if (fs::create_directory(candidate, error)) {
                fs::permissions(candidate, fs::perms::owner_all, error);
                return Folder{candidate};
            }
        }
        return Folder{};
    }();
    return folder.path;
}

// A file (or folder) in the program's temporary folder; `name` may hold "/".
inline std::string path(const std::string& name) { return (directory() / name).string(); }

inline std::vector<uint8_t> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the file in the temporary folder; its path.
inline std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string file = path(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

inline void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A canonical PCM WAV file around the given data bytes, in the temporary folder; its path.
inline std::string makeWav(const std::string& name, uint16_t channels, uint32_t rate, uint16_t bits,
                           const std::vector<uint8_t>& pcm) {
    const char riff[] = "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0";  // a 16-byte "fmt " of PCM
    std::vector<uint8_t> bytes(riff, riff + 22);
    bytes.resize(44);
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    bytes[22] = static_cast<uint8_t>(channels), bytes[23] = static_cast<uint8_t>(channels >> 8);
    put32(bytes, 24, rate);
    put32(bytes, 28, rate * align);
    bytes[32] = static_cast<uint8_t>(align), bytes[33] = static_cast<uint8_t>(align >> 8);
    bytes[34] = static_cast<uint8_t>(bits), bytes[35] = static_cast<uint8_t>(bits >> 8);
    bytes[36] = 'd', bytes[37] = 'a', bytes[38] = 't', bytes[39] = 'a';
    put32(bytes, 40, static_cast<uint32_t>(pcm.size()));
    bytes.insert(bytes.end(), pcm.begin(), pcm.end());
    if (pcm.size() & 1) bytes.push_back(0);
    put32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    return writeFile(name, bytes);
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
    put32(body, 0, 1);                                               // one cue point
    put32(body, 4, 1);                                               // its id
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
