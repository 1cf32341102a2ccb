#pragma once
// The front end: the intro menu at start, the "+" console commands of the command line, and
// the movie and menu requests of the engine (LauncherServices words 20 and 21). Every manager
// call goes to the manager GUI_getManager returns at the time of the call.

void startFrontEnd();
// Sends each "+" command of the command line to the engine console, in order.
void runPlusCommands(const char* commandLine);
void openMoviePlayer(const char* movie);
void openMenu(bool inGame, bool multiplayer, bool server, bool teamplay);
