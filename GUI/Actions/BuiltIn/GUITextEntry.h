#pragma once
// The one keyboard text entry a dialog manager runs at a time. Scripts open, configure and
// close it through GUI_ACTION_TEXT_ENTRY_HELPER; the manager offers it every key first.
#include <cstdint>

class GUIActionTextEntryHelper;

class GUITextEntry {
public:
    // Accepted-character words of SETPARAMS STYLE.
    static constexpr uint32_t mSTYLE_PRINTABLE = 0x001;
    static constexpr uint32_t mSTYLE_ALPHA = 0x002;
    static constexpr uint32_t mSTYLE_NUMERIC = 0x004;
    static constexpr uint32_t mSTYLE_PUNCTUATION = 0x008;
    static constexpr uint32_t mSTYLE_SYMBOLS = 0x010;
    static constexpr uint32_t mSTYLE_IPADDRESS = 0x020;
    static constexpr uint32_t mSTYLE_CAPS = 0x100;
    static constexpr uint32_t mSTYLE_NOWS = 0x200;

    // Editing keys, in the launcher's key numbering.
    static constexpr int mKEY_BACKSPACE = 127;
    static constexpr int mKEY_LEFT = 130;
    static constexpr int mKEY_RIGHT = 131;
    static constexpr int mKEY_INSERT = 147;
    static constexpr int mKEY_DELETE = 148;
    static constexpr int mKEY_HOME = 151;
    static constexpr int mKEY_END = 152;

    static constexpr int mTEXT_CAPACITY = 256;  // 255 characters and the terminator

    enum FilterResult { FILTER_ACCEPT, FILTER_REFUSE, FILTER_FULL };

    GUITextEntry();

    // Offered every key while the manager routes input; true when the entry consumed it.
    bool handleKey(int key, bool pressed);

    // BEGINENTRY: take over the entry for `helper` and load `text` into it.
    void begin(GUIActionTextEntryHelper* helper, const char* text);
    // ENDENTRY: keep the edit or go back to the text of BEGINENTRY; the entry becomes idle.
    // Returns the final text (valid until the next change of the entry).
    const char* end(bool accept);

    void setStyle(const char* words);
    void setMaxLength(int length);
    void setRange(int low, int high);

    FilterResult filterCharacter(int c) const;
    // Inserts or overwrites at the caret as the filter allows; FILTER_ACCEPT when it did.
    FilterResult insertCharacter(int c, bool insert);

    // The edit text with the caret shown as a capital I, in a buffer shared by every entry.
    const char* displayText() const;

    bool isEditing() const { return editing; }
    GUIActionTextEntryHelper* getOwner() const { return owner; }
    const char* getEditText() const { return editText; }
    const char* getSavedText() const { return savedText; }
    int getLength() const { return length; }
    int getCursor() const { return cursor; }
    uint32_t getStyle() const { return style; }
    int getMaxLength() const { return maxLength; }
    bool isInsertMode() const { return insertMode; }

private:
    void showOnOwner() const;

    char savedText[mTEXT_CAPACITY];
    char editText[mTEXT_CAPACITY];
    int length;
    int cursor;
    uint32_t style;
    int maxLength;
    int minValue;
    int maxValue;
    bool insertMode;
    bool editing;
    GUIActionTextEntryHelper* owner;
};
