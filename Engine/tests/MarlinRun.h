#pragma once
// Runs the real Marlin program headless (SDL offscreen video, SDL disk audio, the software
// renderer, a frame-driven clock) in a fresh folder of its own, with the committed data, and
// collects what it printed and wrote.
#include <functional>
#include <string>
#include <vector>

struct MarlinRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
    std::string folder;  // the run's working folder: screenshots/, audio.raw, config/

    // `commands` are the "+" commands, each one console line. `prepare`, when given, is called
    // with the run's working folder before the program starts.
    static MarlinRun start(const std::vector<std::string>& commands, const std::string& extraOptions = "",
                           const std::function<void(const std::string& folder)>& prepare = nullptr);

    std::string screenshot(const std::string& name) const { return folder + "/screenshots/" + name + ".png"; }
    bool printed(const std::string& text) const { return output.find(text) != std::string::npos; }
    // The last line `listGuis` printed for a script whose path ends with `script`, without its
    // line end; "" when there is none.
    std::string listedLine(const std::string& script) const;
    // Every registry value the run left, as "name=value" lines.
    std::string registryText() const;
    void removeFolder() const;
};

// Pixels of a PNG as RGBA bytes; false when the file cannot be read.
bool loadImage(const std::string& path, int* width, int* height, std::vector<unsigned char>* rgba);

// A screenshot's pixels, with the measures the end-to-end checks use. Rectangles are in window
// pixels, right and bottom excluded.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    bool load(const std::string& path) { return loadImage(path, &width, &height, &rgba); }
    // Mean of one channel (0 red, 1 green, 2 blue), 0-255.
    double mean(int channel, int left, int top, int right, int bottom) const;
    // Mean of red, green and blue together, 0-255.
    double brightness(int left, int top, int right, int bottom) const;
    // Share of the pixels that differ clearly from `other`'s.
    double differing(const Screenshot& other, int left, int top, int right, int bottom) const;
};
