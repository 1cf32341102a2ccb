/*
 * Translates the scan code carried in a key message into the engine's key number by indexing a
 * 128-entry table, sixteen codes to a row. A 0 in the table marks a code without a key number.
 */
#include "launcher/ScanCodeKeys.h"

// clang-format off
const uint8_t ScanCodeKeys[128] = {
    //  0      1      2    3    4    5    6    7    8    9    A    B    C    D    E          F
        0,     27,    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 127,       9,
    //  10
        'q',   'w',   'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']', 13,  133, 'a',       's',
    //  20
        'd',   'f',   'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 134, '\\', 'z', 'x', 'c',     'v',
    //  30
        'b',   'n',   'm', ',', '.', '/', 134, '*', 132, ' ', 0,   135, 136, 137, 138,       139,
    //  40
        140,   141,   142, 143, 144, 255, 0,   151, 128, 150, '-', 130, '5', 131, '+',       152,
    //  50
        129,   149,   147, 148, 0,   0,   0,   145, 146, 0,   0,   0,   0,   0,   0,         0,
    //  60
        0,     0,     0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,         0,
    //  70
        0,     0,     0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,         0,
};
// clang-format on

int keyForKeyMessage(intptr_t lParam) {
    // Eight bits leave out the extended-key flag in bit 24: lParam 0x01480001 gives 0x48, whose
    // entry is 128, KEY_UP.
    const unsigned scanCode = static_cast<unsigned>(lParam >> 16) & 0xFF;
    return scanCode > 127 ? 0 : ScanCodeKeys[scanCode];
}
