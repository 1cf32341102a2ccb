#pragma once
// Event hooks of generics and dependency states: a keyword, one word that is read and not used
// (by convention GUI_COMMAND), then an action call up to its END.
class GUI;
class GUICommand;

namespace GUIHookReader {

// Reads the call into a new object; an earlier one in `slot` is destroyed first.
void read(GUI* gui, GUICommand*& slot);
// Destroys a call read by `read` (null is allowed).
void destroy(GUICommand* command);

}  // namespace GUIHookReader
