#include "Actions/BuiltIn/GUITextEntry.h"

#include "Actions/BuiltIn/GUIActionTextEntryHelper.h"
#include "Platform/Strings.h"

namespace {

// The caret display of every entry shares one buffer: 255 characters, the caret and the
// terminator fit, with the original's spare room kept.
char gDisplayText[264];

// The standard isprint in the C locale; key numbers above 255 are never printable.
bool isPrintableKey(int key) { return key >= 0x20 && key < 0x7f; }

}  // namespace

GUITextEntry::GUITextEntry()
    : length(0),
      cursor(0),
      style(0),
      maxLength(-1),
      minValue(0),
      maxValue(0),
      insertMode(true),
      editing(false),
      owner(nullptr) {
    savedText[0] = '\0';
    editText[0] = '\0';
}

GUITextEntry::FilterResult GUITextEntry::filterCharacter(int c) const {
    const bool atEnd = cursor >= length;
    // A full text refuses only characters that would make it longer. With a limit of 3 and "abc",
    // overwriting at caret 1 passes, but inserting there or typing at the end does not. A limit of
    // -1 means none.
    if (maxLength != -1 && (insertMode || atEnd) && length >= maxLength) return FILTER_FULL;
    if ((style & mSTYLE_NOWS) && isspacex(c)) return FILTER_REFUSE;
    if (style == 0) return FILTER_ACCEPT;
    // PRINTABLE decides alone, so the classes below are not consulted when it is set.
    if (style & mSTYLE_PRINTABLE) return (isgraphx(c) || isspacex(c)) ? FILTER_ACCEPT : FILTER_REFUSE;
    if ((style & mSTYLE_NUMERIC) && isdigitx(c)) return FILTER_ACCEPT;
    if ((style & mSTYLE_ALPHA) && (isalphax(c) || isspacex(c))) return FILTER_ACCEPT;
    return FILTER_REFUSE;
}

GUITextEntry::FilterResult GUITextEntry::insertCharacter(int c, bool insert) {
    // Characters arrive as key numbers or from a text; only single bytes can be stored.
    if (c <= 0 || c > 255) return FILTER_REFUSE;
    // The filter reads insertMode, so the requested mode is put in place for the test and the
    // user's own is restored afterwards.
    const bool savedMode = insertMode;
    insertMode = insert;
    const FilterResult result = filterCharacter(c);
    insertMode = savedMode;
    if (result != FILTER_ACCEPT) return result;

    // Overwriting keeps the length: "abc" with the caret at 1 and X becomes "aXc", caret at 2.
    if (!insert && cursor < length) {
        editText[cursor++] = static_cast<char>(c);
        return FILTER_ACCEPT;
    }
    // The buffer holds 255 characters whatever LENGTH says: a full buffer refuses more.
    if (length >= mTEXT_CAPACITY - 1) return FILTER_FULL;
    // The extra 1 moves the terminator too: for "abc" with the caret at 1, the three bytes of "bc"
    // and its terminator shift right.
    memmovex(editText + cursor + 1, editText + cursor, static_cast<size_t>(length - cursor) + 1);
    editText[cursor] = static_cast<char>(c);
    ++length;
    ++cursor;
    return FILTER_ACCEPT;
}

// "abc" with the caret at 1 gives "aIbc". The result lasts only until the next call on any entry.
const char* GUITextEntry::displayText() const {
    memcpyx(gDisplayText, editText, static_cast<size_t>(cursor));
    gDisplayText[cursor] = 'I';
    memcpyx(gDisplayText + cursor + 1, editText + cursor, static_cast<size_t>(length - cursor) + 1);
    return gDisplayText;
}

void GUITextEntry::showOnOwner() const {
    if (owner) owner->showText(displayText());
}

void GUITextEntry::begin(GUIActionTextEntryHelper* helper, const char* text) {
    editing = true;
    owner = helper;
    // The old text is emptied before the new one is read, so `text` must not point into editText.
    editText[0] = '\0';
    cursor = 0;
    length = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        // Refused characters are skipped and loading goes on; a full entry ends it.
        if (insertCharacter(static_cast<unsigned char>(*p), true) == FILTER_FULL) break;
    }
    // The copy is taken after filtering, so cancelling returns to what the filter let through.
    memcpyx(savedText, editText, static_cast<size_t>(length) + 1);
    showOnOwner();
}

const char* GUITextEntry::end(bool accept) {
    if (!accept) {
        safe_strncpy(editText, savedText, sizeof(editText));
        length = static_cast<int>(strlenx(editText));
        if (cursor > length) cursor = length;
    }
    // Applies only when NUMERIC is the sole style, and also after a cancel. With a range of 1 to
    // 10, "42" becomes "10", while "007" is in range and keeps its typed form.
    if (style == mSTYLE_NUMERIC) {
        const int value = atoix(editText);
        int clamped = value;
        if (clamped < minValue) clamped = minValue;
        if (clamped > maxValue) clamped = maxValue;
        if (clamped != value) {
            safe_snprintf(editText, sizeof(editText), "%d", clamped);
            length = static_cast<int>(strlenx(editText));
            if (cursor > length) cursor = length;
        }
    }
    editing = false;
    owner = nullptr;
    return editText;
}

void GUITextEntry::setStyle(const char* words) {
    style = 0;
    if (!words) return;
    // Words are found anywhere in the text, in any order. IPADDRESS wins over PRINTABLE, and
    // either one shuts out the four classes below.
    if (strstrx(words, "IPADDRESS")) {
        style |= mSTYLE_IPADDRESS;
    } else if (strstrx(words, "PRINTABLE")) {
        style |= mSTYLE_PRINTABLE;
    } else {
        if (strstrx(words, "ALPHA")) style |= mSTYLE_ALPHA;
        if (strstrx(words, "NUMERIC")) style |= mSTYLE_NUMERIC;
        if (strstrx(words, "PUNCTUATION")) style |= mSTYLE_PUNCTUATION;
        if (strstrx(words, "SYMBOLS")) style |= mSTYLE_SYMBOLS;
    }
    if (strstrx(words, "CAPS")) style |= mSTYLE_CAPS;
    if (strstrx(words, "NOWS")) style |= mSTYLE_NOWS;
}

void GUITextEntry::setMaxLength(int value) {
    if (value > mTEXT_CAPACITY - 1) value = mTEXT_CAPACITY - 1;
    maxLength = value;
}

void GUITextEntry::setRange(int low, int high) {
    minValue = low;
    maxValue = high;
}

bool GUITextEntry::handleKey(int key, bool pressed) {
    if (!editing) return false;
    if (!pressed) return isPrintableKey(key);
    // The owner's variable is set only after a change of the text or the caret: a key that
    // changes nothing must not overwrite what a script set in the meantime. Toggling the insert
    // mode changes nothing the variable shows.
    const int lengthBefore = length;
    const int cursorBefore = cursor;
    bool textChanged = false;
    switch (key) {
        case mKEY_LEFT:
            if (cursor > 0) --cursor;
            break;
        case mKEY_RIGHT:
            if (cursor < length) ++cursor;
            break;
        case mKEY_HOME:
            cursor = 0;
            break;
        case mKEY_END:
            cursor = length;
            break;
        case mKEY_INSERT:
            insertMode = !insertMode;
            break;
        case mKEY_DELETE:
            if (cursor < length) {
                memmovex(editText + cursor, editText + cursor + 1, static_cast<size_t>(length - cursor));
                --length;
            }
            break;
        case mKEY_BACKSPACE:
            if (cursor > 0) {
                memmovex(editText + cursor - 1, editText + cursor, static_cast<size_t>(length - cursor) + 1);
                --length;
                --cursor;
            }
            break;
        default:
            if (!isPrintableKey(key)) return false;
            // Overwriting moves the caret, so an accepted character always shows as a change.
            textChanged = insertCharacter(key, insertMode) == FILTER_ACCEPT;
            break;
    }
    if (textChanged || length != lengthBefore || cursor != cursorBefore) showOnOwner();
    return isPrintableKey(key);
}
