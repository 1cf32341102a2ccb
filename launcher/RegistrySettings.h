#pragma once
// The display settings saved under HKEY_CURRENT_USER "Software\Corvid Software\Halcyon".

// Reads the six values into the launcher's display settings; a value that is missing or not
// REG_DWORD reads as 0. When the key cannot be opened or created the settings stay as they are.
void readDisplaySettings();
// Asks the renderer for its current mode and saves it (only when a renderer exists).
void writeDisplaySettings();
