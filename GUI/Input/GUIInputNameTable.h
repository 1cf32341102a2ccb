#pragma once
// The process-wide table that turns the input names of GUI_INPUT blocks into GUI input codes.
// It is built the first time an input block is read and lives until the process ends.
class GUIInputNameTable {
public:
    static constexpr int mCAPACITY = 50;
    static constexpr int mNAME_CAPACITY = 20;  // 19 characters and the terminator

    // Builds the table once; later calls do nothing.
    static void build();
    // The codes of `name` (exact, case-sensitive) and their count; null when the name is not
    // in the table.
    static const int* find(const char* name, int* count);
};
