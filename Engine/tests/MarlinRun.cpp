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

namespace {

// Set by the Windows test run: the folder of the Windows build. Its Marlin.exe then runs under
// Wine, in the display, sound server and Wine server that scripts/wine-session started.
const char* windowsBin() { return std::getenv("MARLIN_E2E_WINDOWS_BIN"); }

// Marlin.exe is a window program: what it prints goes to its log, in the user's data folder.
#define WINDOWS_LOG "\"${WINEPREFIX:?}\"/drive_c/users/*/AppData/Roaming/Marlin/Marlin.log"

// Wine's tools (reg) run in its 64-bit half, which reads the registry that both halves write.
const char* const WINE = "/usr/lib/wine/wine64";

// Wine's loader for a Windows program: the 32-bit one for an i386 program, read off the machine
// field of its PE header.
std::string wineLoaderFor(const std::string& program) {
    std::ifstream file(program, std::ios::binary);
    unsigned char dos[64] = {}, pe[6] = {};
    file.read(reinterpret_cast<char*>(dos), sizeof(dos));
    const unsigned long peOffset = dos[60] | dos[61] << 8 | dos[62] << 16 | static_cast<unsigned long>(dos[63]) << 24;
    file.seekg(static_cast<std::streamoff>(peOffset));
    file.read(reinterpret_cast<char*>(pe), sizeof(pe));
    const bool i386 = file && std::memcmp(pe, "PE\0\0", 4) == 0 && (pe[4] | pe[5] << 8) == 0x14C;
    return i386 ? "/usr/lib/wine/wine" : WINE;
}
// Where the launcher keeps its settings in the real registry.
const char* const SETTINGS_KEY = "HKCU\\Software\\Corvid Software\\Halcyon";

// The Linux program, headless through SDL's offscreen video and disk audio.
std::string linuxCommand(const std::string& folder) {
    std::string line = "mkdir -p config && ";
    line += "XDG_CONFIG_HOME='" + folder + "/config' XDG_RUNTIME_DIR='" + folder + "' ";
    line += "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + folder + "/audio.raw' ";
    line += "SDL_RENDER_DRIVER=software ";
    // In sanitizer builds: the modules are unloaded before the leak report, so what they keep
    // for the whole process (the GUI's input name table, by design) could only be reported
    // without a name; leaks are the libraries' own tests' business.
    line += "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";
    // A run that hangs fails instead of stopping the whole test pass.
    line += "timeout 300 '" MARLIN_BIN_DIR "/Marlin' -data '" MARLIN_SOURCE_DATA "'";
    return line;
}

// The Windows program under Wine. Each run starts from settings of its own: the key and the
// engine's config file (%APPDATA%\Marlin, which Wine always sets to the prefix's user folder)
// are removed first. What reaches the sound server's null sink is recorded into audio.raw, as
// SDL's disk driver does for the Linux program. The data folder is the same one, seen through
// Wine's Z:.
std::string windowsLaunch(const std::string& bin) {
    std::string line = std::string(WINE) + " reg delete '" + SETTINGS_KEY + "' /f >/dev/null 2>&1; ";
    line += "rm -f \"${WINEPREFIX:?}\"/drive_c/users/*/AppData/Roaming/Marlin/config.cfg " WINDOWS_LOG "; ";
    line += "parec --device=null.monitor --raw --format=s16le --rate=44100 --channels=2 > audio.raw 2>/dev/null & ";
    line += "recorder=$!; ";
    line += "timeout 300 " + wineLoaderFor(bin + "/Marlin.exe") + " '" + bin + "/Marlin.exe' -data 'Z:" MARLIN_SOURCE_DATA "'";
    return line;
}

}  // namespace

MarlinRun MarlinRun::start(const std::vector<std::string>& commands, const std::string& extraOptions,
                           const std::function<void(const std::string& folder)>& prepare) {
    MarlinRun run;
    char pattern[] = "/tmp/marlin_e2e_XXXXXX";
    run.folder = mkdtemp(pattern);
    if (prepare) prepare(run.folder);
    const char* windows = windowsBin();
    // Nobody watches: a message box is written to the output and answered at once.
    std::string line = "cd '" + run.folder + "' && export MARLIN_ANSWER_MESSAGE_BOXES=1 && ";
    line += windows ? windowsLaunch(windows) : linuxCommand(run.folder);
    line += " -fixedframetime 16 " + extraOptions;
    for (const std::string& command : commands)
        line += " +" + command;
    line += " 2>&1";
    if (windows)
        line += "; status=$?; kill $recorder; wait $recorder 2>/dev/null; cat " WINDOWS_LOG " | tr -d '\\r'; exit $status";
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

namespace {

// The values of the settings key in Wine's registry, in the form of the Linux store's files
// ("DisplayWidth=dword:00000320").
std::string windowsRegistryText() {
    std::string text;
    FILE* pipe = popen((std::string(WINE) + " reg query '" + SETTINGS_KEY + "' 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return text;
    char line[1024];
    while (std::fgets(line, sizeof(line), pipe)) {
        char name[256], type[64], value[512];
        if (std::sscanf(line, " %255s %63s %511s", name, type, value) != 3)
            continue;
        if (std::strcmp(type, "REG_DWORD") == 0) {
            char dword[32];
            std::snprintf(dword, sizeof(dword), "dword:%08lx", std::strtoul(value, nullptr, 16));
            text += std::string(name) + "=" + dword + "\n";
        } else {
            text += std::string(name) + "=" + value + "\n";
        }
    }
    pclose(pipe);
    return text;
}

}  // namespace

std::string MarlinRun::registryText() const {
    if (windowsBin())
        return windowsRegistryText();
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

std::string MarlinRun::listedLine(const std::string& script) const {
    std::istringstream lines(output);
    std::string line, found;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > script.size() && line.compare(line.size() - script.size(), script.size(), script) == 0)
            found = line;
    }
    return found;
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
