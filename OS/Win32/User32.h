#pragma once
// Windows, messages, cursor, system parameters and message boxes.
#include "OS/Win32/Cursor.h"
#include "OS/Win32/MessageBox.h"
#include "OS/Win32/Messages.h"
#include "OS/Win32/SystemParameters.h"
#include "OS/Win32/Window.h"
