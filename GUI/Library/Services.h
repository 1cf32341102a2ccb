#pragma once
// The GUI library's own copy of the engine services table. Every part of the library reaches
// the engine and the renderer only through `services`, by the entry names of the table:
//
//     services.consolePrintf("GUI populated in [%d] ms\n", ms);
//     char* text = services.loadFile(path, &size);
//
// `GUI_init` fills the copy once; later changes to the host's table are not seen. The words
// are not tested for null before a call: a host fills every word the library uses.
#include "Interfaces/GUIEngineServices.h"

// The copy (static storage; all words zero until GUI_init).
extern GUIEngineServices services;
// Points at `services` while the library is started, null otherwise.
extern GUIEngineServices* servicesInUse;
