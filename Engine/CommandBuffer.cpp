#include "Engine/CommandBuffer.h"

bool CommandBuffer::addText(const char* text) {
    if (text == nullptr)
        return true;
    std::string piece(text);
    if (mText.size() + piece.size() > CAPACITY)
        return false;
    mText += piece;
    return true;
}

bool CommandBuffer::insertText(const char* text) {
    if (text == nullptr)
        return true;
    std::string piece(text);
    if (mText.size() + piece.size() > CAPACITY)
        return false;
    mText.insert(0, piece);
    return true;
}

void CommandBuffer::execute(const std::function<int(const char* line)>& run) {
    if (mWaitFrames > 0) {
        --mWaitFrames;
        return;
    }
    while (!mText.empty()) {
        bool quoted = false;
        size_t end = 0;
        bool comment = false;
        for (; end < mText.size(); ++end) {
            char c = mText[end];
            if (c == '\n')
                break;
            if (comment)
                continue;  // a ";" in a comment separates nothing
            if (c == '"')
                quoted = !quoted;
            else if (c == ';' && !quoted)
                break;
            else if (c == '/' && !quoted && end + 1 < mText.size() && mText[end + 1] == '/')
                comment = true;
        }
        if (end == mText.size())
            return;  // an incomplete line waits for the rest of its text
        std::string line = mText.substr(0, end);
        mText.erase(0, end + 1);
        int wait = run(line.c_str());
        if (wait > 0) {
            mWaitFrames = wait - 1;  // this frame counts as the first
            return;
        }
    }
}
