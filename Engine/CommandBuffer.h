#pragma once
// The console's command buffer. Text is appended as it comes (the GUI may send a command in
// pieces, ending it with a line end later) and run line by line at the start of each frame.
// A line ends at a line feed, or at a ";" outside double quotes and outside a "//" comment. "wait N" stops the run and
// keeps the rest of the buffer for N frames (1 without a number), so a scripted run can let
// the menus react between its commands.
#include <functional>
#include <string>

class CommandBuffer {
public:
    static constexpr size_t CAPACITY = 65536;  // text beyond this is refused, with a message

    // False (and nothing is added) when the text does not fit.
    bool addText(const char* text);
    // The same, in front of what is waiting (an exec'd file runs before the rest of its caller).
    bool insertText(const char* text);
    // Runs complete lines until the buffer is empty, a wait starts or a line is incomplete.
    // `run` gets each line without its terminator; it returns the frames to wait (0: go on).
    void execute(const std::function<int(const char* line)>& run);
    void clear() { mText.clear(); mWaitFrames = 0; }
    bool isWaiting() const { return mWaitFrames > 0; }
    bool isEmpty() const { return mText.empty(); }

private:
    std::string mText;
    int mWaitFrames = 0;
};
