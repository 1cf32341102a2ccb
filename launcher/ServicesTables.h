#pragma once
// The two tables the launcher hands out: its own services for the engine (24 words) and the
// engine and renderer services for the GUI library (16 words).

// Fills launcher.launcherServices (word 23 stays null until the GUI library is started).
void buildLauncherServices();
// Fills launcher.guiServices from the engine's table and the renderer.
void buildGuiServices();
// LauncherServices word 22: 1 other, 2 Windows 9x family, 3 NT family; 0 while unknown.
int getOsFamily();
