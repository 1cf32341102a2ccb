/*
 * Keeps, per menu script, the files its last load read with their stamps, and compares those with
 * fresh stamps on request. beginScript opens a script's list, noteRead adds to it while mLoading
 * names that script, and changedScripts only reads the lists. A change is therefore reported at
 * each look until the script is loaded again.
 */
#include "Engine/GuiLoadLog.h"

#include <algorithm>

#include "Engine/HostSystem.h"

FileStamp stampOfFile(const std::string& absolutePath) {
    FileStamp stamp;
    stamp.exists = host::fileTimeAndSize(absolutePath, &stamp.seconds, &stamp.nanoseconds, &stamp.size);
    return stamp;
}

FileStamp DataFileStamps::stampNow(const std::string& dataPath) {
    std::string absolute = mFind ? mFind(dataPath.c_str()) : std::string();
    // A failed search also drops the remembered place, so a stale path is not tried again; the
    // empty path then gives a stamp that does not exist.
    if (absolute.empty())
        mFound.erase(dataPath);
    else
        mFound[dataPath] = absolute;
    return stampOfFile(absolute);
}

FileStamp DataFileStamps::stamp(const std::string& dataPath) {
    auto found = mFound.find(dataPath);
    if (found != mFound.end()) {
        FileStamp stamp = stampOfFile(found->second);
        if (stamp.exists)
            return stamp;
    }
    return stampNow(dataPath);
}

void GuiLoadLog::beginScript(const char* script, const FileStamp& stamp) {
    mLoading = script != nullptr ? script : "";
    std::vector<WatchedFile>& files = mScripts[mLoading];
    files.clear();
    // The script is its own first entry, so an edit to the script itself counts like an edit to an
    // include.
    files.push_back({mLoading, stamp});
}

void GuiLoadLog::noteRead(const char* path, const FileStamp& stamp) {
    if (mLoading.empty() || path == nullptr)
        return;  // a read outside a script load (a font asked for later) belongs to no script
    std::vector<WatchedFile>& files = mScripts[mLoading];
    for (const WatchedFile& file : files)
        if (file.path == path)
            return;  // the first read's stamp is the one the load used
    files.push_back({path, stamp});
}

std::vector<GuiLoadLog::Change> GuiLoadLog::changedScripts(const std::vector<std::string>& scripts,
                                                           const StampFunction& stampOf) const {
    std::vector<Change> changed;
    for (const std::string& script : scripts) {
        auto found = mScripts.find(script);
        bool seen = std::any_of(changed.begin(), changed.end(), [&](const Change& c) { return c.script == script; });
        if (found == mScripts.end() || seen)
            continue;
        Change change{script, {}};
        bool missing = false;
        for (const WatchedFile& file : found->second) {
            FileStamp now = stampOf(file.path);
            if (now != file.stamp)
                change.files.push_back(file.path);
            // Only a file that existed at load time can hold the script back. One that was missing
            // then and exists now has a different stamp and counts as a change.
            missing = missing || (file.stamp.exists && !now.exists);
        }
        if (!change.files.empty() && !missing)
            changed.push_back(change);
    }
    return changed;
}

const std::vector<GuiLoadLog::WatchedFile>* GuiLoadLog::filesOf(const std::string& script) const {
    auto found = mScripts.find(script);
    return found != mScripts.end() ? &found->second : nullptr;
}
