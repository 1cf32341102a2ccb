/*
 * Asks the environment on each call whether a box is shown or only printed and answered.
 */
#include "launcher/MessageBoxes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Unset, empty and exactly "0" mean the box is shown; "00" already counts as yes.
bool answeredWithoutAsking() {
    const char* answer = std::getenv("MARLIN_ANSWER_MESSAGE_BOXES");
    return answer != nullptr && *answer != '\0' && std::strcmp(answer, "0") != 0;
}

}  // namespace

int showMessageBox(const char* text, const char* caption, UINT type) {
    if (!answeredWithoutAsking()) return MessageBoxA(nullptr, text, caption, type);
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    return IDOK;  // every box of the launcher has OK alone
}
