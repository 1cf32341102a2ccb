#pragma once
// One console command line split into words: blanks separate words, a double-quoted run is
// one word (without its quotes; two quotes inside it stand for one quote), and "//" starts a
// comment that runs to the end of the line.
class CommandArgs {
public:
    static constexpr int MAX_ARGS = 32;    // words past this are dropped
    static constexpr int MAX_CHARS = 1024; // the words of one line together; longer lines are cut

    explicit CommandArgs(const char* line);

    int count() const { return mCount; }
    // The word at `index`, or "" past the end.
    const char* at(int index) const { return index < mCount ? mArgs[index] : ""; }
    // The words from `index` on, joined by single blanks.
    const char* from(int index) const;

private:
    int mCount = 0;
    char* mArgs[MAX_ARGS];
    char mStorage[MAX_CHARS + MAX_ARGS];
    mutable char mJoined[MAX_CHARS + MAX_ARGS];
};
