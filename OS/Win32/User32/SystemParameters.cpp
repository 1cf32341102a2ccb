/*
 * Keeps the mouse settings in memory for the process and reads or replaces them on request.
 * Actions that are not handled and unusable parameters leave the switch and share the failure exit
 * at its end.
 */
#include "OS/Win32/SystemParameters.h"

#include <cstring>

#include "OS/Win32/LastError.h"

namespace {

// The platform's defaults: thresholds 6 and 10, acceleration 1; speed 10.
int mouseParameters[3] = {6, 10, 1};
int mouseSpeed = 10;

}  // namespace

BOOL WINAPI SystemParametersInfoA(UINT action, UINT, LPVOID parameter, UINT) {
    switch (action) {
    case SPI_GETMOUSE:
        if (!parameter) break;
        // The caller's buffer must hold three ints, in the order threshold, threshold,
        // acceleration.
        memcpy(parameter, mouseParameters, sizeof(mouseParameters));
        return TRUE;
    case SPI_SETMOUSE:
        if (!parameter) break;
        memcpy(mouseParameters, parameter, sizeof(mouseParameters));
        return TRUE;
    case SPI_GETMOUSESPEED:
        if (!parameter) break;
        *static_cast<int*>(parameter) = mouseSpeed;
        return TRUE;
    case SPI_SETMOUSESPEED: {
        // Here the pointer argument is the speed itself, not an address, so it must not be
        // dereferenced. Null reads as 0 and is refused by the range check.
        const intptr_t speed = reinterpret_cast<intptr_t>(parameter);
        if (speed < 1 || speed > 20) break;
        mouseSpeed = static_cast<int>(speed);
        return TRUE;
    }
    default:
        break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
