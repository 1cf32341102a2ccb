#include "Engine/CommandBuffer.h"

namespace {

// Where the first line of `text` ends (its terminator), or npos when it is incomplete.
size_t lineEnd(const std::string& text) {
    bool quoted = false;
    bool comment = false;
    for (size_t end = 0; end < text.size(); ++end) {
        char c = text[end];
        if (c == '\n') return end;
        if (comment) continue;  // a ";" in a comment separates nothing
        if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            return end;
        else if (c == '/' && !quoted && end + 1 < text.size() && text[end + 1] == '/')
            comment = true;
    }
    return std::string::npos;
}

}  // namespace

void CommandBuffer::clear() {
    mSources.assign(1, Source());
    mWaitFrames = 0;
}

bool CommandBuffer::isEmpty() const {
    for (const Source& source : mSources)
        if (!source.text.empty()) return false;
    return true;
}

bool CommandBuffer::addText(const char* text) {
    if (text == nullptr)
        return true;
    std::string piece(text);
    if (mSources[0].text.size() + piece.size() > CAPACITY) return false;
    mSources[0].text += piece;
    return true;
}

bool CommandBuffer::pushFile(const char* name, const char* text) {
    std::string piece(text != nullptr ? text : "");
    if (piece.size() > CAPACITY) return false;
    piece += '\n';  // the file's last line ends with the file
    mSources.push_back(Source{name != nullptr ? name : "", piece});
    return true;
}

bool CommandBuffer::isRunningFile(const char* name) const {
    for (size_t i = 1; i < mSources.size(); ++i)
        if (mSources[i].name == name) return true;
    return false;
}

void CommandBuffer::dropFinishedFiles() {
    while (mSources.size() > 1 && mSources.back().text.empty()) mSources.pop_back();
}

void CommandBuffer::execute(const std::function<int(const char* line)>& run, int maxLines) {
    if (mWaitFrames > 0) {
        --mWaitFrames;
        return;
    }
    for (int lines = 0; lines < maxLines; ++lines) {
        std::string& text = mSources.back().text;
        if (text.empty()) return;  // files end with a line end: only the buffer's own text can be left
        size_t end = lineEnd(text);
        if (end == std::string::npos) return;  // an incomplete line waits for the rest of its text
        std::string line = text.substr(0, end);
        text.erase(0, end + 1);
        int wait = run(line.c_str());
        // A file whose last line has now run is done (one it exec'd, if any, runs first).
        dropFinishedFiles();
        if (wait > 0) {
            mWaitFrames = wait - 1;  // this frame counts as the first
            return;
        }
    }
}
