#pragma once
// Runs the real Marlin program headless (SDL offscreen video, SDL disk audio, the software
// renderer, a frame-driven clock) in a fresh folder of its own, with the committed data, and
// collects what it printed and wrote.
#include <string>
#include <vector>

struct MarlinRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
    std::string folder;  // the run's working folder: screenshots/, audio.raw, config/

    // `commands` are the "+" commands, each one console line.
    static MarlinRun start(const std::vector<std::string>& commands, const std::string& extraOptions = "");

    std::string screenshot(const std::string& name) const { return folder + "/screenshots/" + name + ".png"; }
    bool printed(const std::string& text) const { return output.find(text) != std::string::npos; }
    // Every registry value the run left, as "name=value" lines.
    std::string registryText() const;
    void removeFolder() const;
};

// Pixels of a PNG as RGBA bytes; false when the file cannot be read.
bool loadImage(const std::string& path, int* width, int* height, std::vector<unsigned char>* rgba);
