#pragma once
// Loading and binding "engine.dll", "gui.dll" and "Pictor.dll".

// Loads the engine, then the GUI library, and binds their tables; any failure is fatal.
void bindEngineAndGui();
// Loads "Pictor.dll" (when not loaded yet) and binds its six exports. On failure the library is
// freed, the pointers cleared and false returned.
bool bindRenderLibrary();
// Frees the renderer library and clears its export pointers.
void freeRenderLibrary();
// Frees "gui.dll", then "engine.dll".
void freeEngineAndGui();
