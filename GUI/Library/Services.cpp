/*
 * Gives the engine services copy and its in-use pointer their zeroed storage.
 */
#include "GUI/Library/Services.h"

GUIEngineServices services = {};
GUIEngineServices* servicesInUse = nullptr;
