#pragma once
// The console's command buffer. Text is appended as it comes (the GUI may send a command in
// pieces, ending it with a line end later) and run line by line at the start of each frame.
// A line ends at a line feed, or at a ";" outside double quotes and outside a "//" comment.
// "wait N" stops the run and keeps the rest of the buffer for N frames (1 without a number), so
// a scripted run can let the menus react between its commands.
//
// Files of commands (exec) are pushed on top of the buffer: the innermost file runs first, then
// the rest of the one that exec'd it. A file counts as running until its last line has run.
#include <functional>
#include <string>
#include <vector>

class CommandBuffer {
public:
    static constexpr size_t CAPACITY = 65536;  // text beyond this is refused, with a message

    CommandBuffer() { clear(); }

    // False (and nothing is added) when the text does not fit.
    bool addText(const char* text);
    // Runs the text of a file before what is waiting; `name` identifies the file while it runs.
    // False (and nothing is added) when the text does not fit.
    bool pushFile(const char* name, const char* text);
    // Whether the file is running (its name as given to pushFile), and how many are nested.
    bool isRunningFile(const char* name) const;
    int fileDepth() const { return (int)mSources.size() - 1; }
    // Runs complete lines until the buffer is empty, a wait starts, a line is incomplete or
    // `maxLines` lines have run (the rest runs at the next call). `run` gets each line without
    // its terminator; it returns the frames to wait (0: go on).
    void execute(const std::function<int(const char* line)>& run, int maxLines = 0x7fffffff);
    void clear();
    bool isWaiting() const { return mWaitFrames > 0; }
    bool isEmpty() const;

private:
    struct Source {
        std::string name;  // empty for the buffer's own text
        std::string text;
    };
    void dropFinishedFiles();

    std::vector<Source> mSources;  // the buffer's own text first, then the files, innermost last
    int mWaitFrames = 0;
};
