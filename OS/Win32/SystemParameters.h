#pragma once
// System parameters. The mouse parameters are kept in this process's memory: a program may
// change them for its run and restore them, without touching the desktop's settings.
#if defined(_WIN32)  // the platform's own declarations
#include <windows.h>
#else
#include "OS/Win32/WinTypes.h"

#define SPI_GETMOUSE 0x0003u
#define SPI_SETMOUSE 0x0004u
#define SPI_GETMOUSESPEED 0x0070u
#define SPI_SETMOUSESPEED 0x0071u

extern "C" {
// SPI_GETMOUSE / SPI_SETMOUSE: three ints (two thresholds and the acceleration, start 6, 10, 1)
// at `parameter`. SPI_GETMOUSESPEED: an int at `parameter`; SPI_SETMOUSESPEED: the speed (1-20)
// in `parameter` itself. Anything else: FALSE with ERROR_INVALID_PARAMETER.
WIN32_API BOOL WINAPI SystemParametersInfoA(UINT action, UINT uiParam, LPVOID parameter, UINT winIni);
}
#endif
