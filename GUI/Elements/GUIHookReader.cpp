#include "GUI/Elements/GUIHookReader.h"

#include "GUI/Actions/GUICommand.h"
#include "GUI/Core/GUI.h"
#include "GUI/Script/GUIParser.h"

void GUIHookReader::read(GUI* gui, GUICommand*& slot) {
    destroy(slot);
    GUIParser* parser = gui->getParser();
    parser->getNextToken();  // the word before the call, read and not used
    slot = new GUICommand();  // the class allocates through the library's tag
    slot->parse(parser, gui);
}

void GUIHookReader::destroy(GUICommand* command) { delete command; }
