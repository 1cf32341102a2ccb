/*
 * Carries the display settings between runs through one registry key of the current user. A single
 * table pairs each value name with a field of DisplaySettings, and reading and writing both walk
 * it, so the two stay in step. Reading fills launcher.display; writing bypasses it and asks the
 * live renderer, so it has to happen before the display is closed.
 */
#include "launcher/RegistrySettings.h"

#include "Interfaces/RenderSettings.h"
#include "Interfaces/Renderer.h"
#include "OS/Win32/Registry.h"
#include "launcher/LauncherState.h"

namespace {

const char* const mSETTINGS_KEY = "Software\\Corvid Software\\Halcyon";

struct SettingValue {
    const char* name;
    int32_t DisplaySettings::*field;
};

// Table order is the order of reading and writing.
const SettingValue mVALUES[] = {
    {"DisplayWidth", &DisplaySettings::width},
    {"DisplayHeight", &DisplaySettings::height},
    {"DisplayDepth", &DisplaySettings::depth},
    {"DisplayRefreshRate", &DisplaySettings::refreshRate},
    {"DisplayMultisampleCount", &DisplaySettings::multisampleCount},
    {"DisplayVSYNC", &DisplaySettings::vsync},
};

// Creates the key when it does not exist, so even a first read leaves a key behind. The caller
// closes the handle; null means the key could not be opened.
HKEY openSettingsKey() {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, mSETTINGS_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

}  // namespace

void readDisplaySettings() {
    HKEY key = openSettingsKey();
    if (!key) return;
    for (const SettingValue& value : mVALUES) {
        DWORD data = 0;
        DWORD type = REG_NONE;
        DWORD size = sizeof(data);
        const LONG result = RegQueryValueExA(key, value.name, nullptr, &type,
                                             reinterpret_cast<BYTE*>(&data), &size);
        // A value that is missing, of another type or too long for a DWORD becomes 0, replacing
        // what the field held. When the key itself cannot be opened, the fields keep their values.
        launcher.display.*value.field =
            (result == ERROR_SUCCESS && type == REG_DWORD) ? static_cast<int32_t>(data) : 0;
    }
    RegCloseKey(key);
}

void writeDisplaySettings() {
    if (!launcher.renderer || !launcher.CreateRenderFeatures) return;
    // A temporary settings object receives the renderer's current figures, leaving
    // launcher.renderFeatures alone; it is released below whether or not the read succeeds.
    RenderSettings* settings = launcher.CreateRenderFeatures(launcher.renderer);
    if (!settings) return;
    if (launcher.renderer->readFeatures(settings)) {
        DisplaySettings current;
        current.width = static_cast<int32_t>(settings->getWidth());
        current.height = static_cast<int32_t>(settings->getHeight());
        current.depth = static_cast<int32_t>(settings->getDepth());
        current.refreshRate = static_cast<int32_t>(settings->getRefreshRate());
        current.multisampleCount = static_cast<int32_t>(settings->getMultisampleCount());
        current.vsync = settings->getVsync();
        if (HKEY key = openSettingsKey()) {
            // Failed writes are not reported: the next start simply finds the older values.
            for (const SettingValue& value : mVALUES) {
                const DWORD data = static_cast<DWORD>(current.*value.field);
                RegSetValueExA(key, value.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                               sizeof(data));
            }
            RegCloseKey(key);
        }
    }
    settings->release();
}
