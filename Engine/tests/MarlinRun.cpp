#include "MarlinRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

MarlinRun MarlinRun::start(const std::vector<std::string>& commands, const std::string& extraOptions,
                           const std::function<void(const std::string& folder)>& prepare) {
    MarlinRun run;
    char pattern[] = "/tmp/marlin_e2e_XXXXXX";
    run.folder = mkdtemp(pattern);
    if (prepare) prepare(run.folder);
    std::string line = "cd '" + run.folder + "' && mkdir -p config && ";
    line += "XDG_CONFIG_HOME='" + run.folder + "/config' XDG_RUNTIME_DIR='" + run.folder + "' ";
    line += "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + run.folder + "/audio.raw' ";
    line += "SDL_RENDER_DRIVER=software ";
    // In sanitizer builds: the modules are unloaded before the leak report, so what they keep
    // for the whole process (the GUI's input name table, by design) could only be reported
    // without a name; leaks are the libraries' own tests' business.
    line += "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";
    // A run that hangs fails instead of stopping the whole test pass.
    line += "timeout 300 '" MARLIN_BIN_DIR "/Marlin' -data '" MARLIN_SOURCE_DATA "' -fixedframetime 16 ";
    line += extraOptions;
    for (const std::string& command : commands)
        line += " +" + command;
    line += " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, read);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string MarlinRun::registryText() const {
    std::string text;
    std::vector<std::string> folders = {folder + "/config"};
    while (!folders.empty()) {
        std::string current = folders.back();
        folders.pop_back();
        DIR* directory = opendir(current.c_str());
        if (directory == nullptr)
            continue;
        while (dirent* entry = readdir(directory)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            std::string path = current + "/" + name;
            if (entry->d_type == DT_DIR) {
                folders.push_back(path);
            } else {
                std::ifstream file(path);
                std::stringstream contents;
                contents << file.rdbuf();
                text += contents.str();
            }
        }
        closedir(directory);
    }
    return text;
}

void MarlinRun::removeFolder() const {
    if (folder.compare(0, 16, "/tmp/marlin_e2e_") == 0)
        std::system(("rm -rf '" + folder + "'").c_str());
}

bool loadImage(const std::string& path, int* width, int* height, std::vector<unsigned char>* rgba) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr)
        return false;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (image == nullptr)
        return false;
    *width = image->w;
    *height = image->h;
    rgba->resize((size_t)image->w * image->h * 4);
    for (int y = 0; y < image->h; ++y)
        std::memcpy(rgba->data() + (size_t)y * image->w * 4, (Uint8*)image->pixels + (size_t)y * image->pitch,
                    (size_t)image->w * 4);
    SDL_FreeSurface(image);
    return true;
}

double Screenshot::mean(int channel, int left, int top, int right, int bottom) const {
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++count)
            sum += rgba[((size_t)y * width + x) * 4 + channel];
    return count > 0 ? sum / count : 0.0;
}

double Screenshot::brightness(int left, int top, int right, int bottom) const {
    return (mean(0, left, top, right, bottom) + mean(1, left, top, right, bottom) +
            mean(2, left, top, right, bottom)) / 3.0;
}

double Screenshot::differing(const Screenshot& other, int left, int top, int right, int bottom) const {
    int count = 0, different = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++count) {
            size_t i = ((size_t)y * width + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs((int)rgba[i + c] - (int)other.rgba[i + c]) > 40) {
                    ++different;
                    break;
                }
        }
    return count > 0 ? (double)different / count : 0.0;
}
