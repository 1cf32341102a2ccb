#pragma once
// What each menu script load read, for hot reload. The GUI library reads a script through the
// engine's loadFile, then every !include (and font) through loadFileTemporary, and hands the
// script's buffer back through freeFile: the reads between the first and the last belong to
// that script. Each file is noted with the stamp it had when it was read, so that a later look
// tells which scripts have a file that changed since.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What identifies one version of a file on disk.
struct FileStamp {
    bool exists = false;
    int64_t seconds = 0;      // modification time
    int64_t nanoseconds = 0;
    int64_t size = 0;

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && seconds == other.seconds && nanoseconds == other.nanoseconds &&
               size == other.size;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of a file on disk; not `exists` for an empty path or a missing file.
FileStamp stampOfFile(const std::string& absolutePath);

// Stamps of data-folder files, keeping where each was found on disk: a look then costs one
// stat per file instead of a search of the data folders (names match ignoring case, which
// takes reading the folders). A file no longer where it was is searched for again.
class DataFileStamps {
public:
    // The file's absolute path for a data-folder path, or "" when no data folder has it.
    typedef std::function<std::string(const char* dataPath)> FindFunction;

    void setFinder(FindFunction find) { mFind = std::move(find); }
    // Searches afresh (a load is about to read the file the search finds).
    FileStamp stampNow(const std::string& dataPath);
    // Where the file was found before, searching only when it is not there any more.
    FileStamp stamp(const std::string& dataPath);

private:
    FindFunction mFind;
    std::map<std::string, std::string> mFound;  // data path -> absolute path
};

class GuiLoadLog {
public:
    // The stamp of a data-folder path now (the engine resolves it in its data folders).
    typedef std::function<FileStamp(const std::string& dataPath)> StampFunction;

    struct WatchedFile {
        std::string path;  // as the GUI asked for it, relative to the data folder
        FileStamp stamp;   // when it was read
    };

    // The GUI asked for `script` through loadFile (with the file's stamp just before reading):
    // a new load of that script begins, and replaces what an earlier load of it noted.
    void beginScript(const char* script, const FileStamp& stamp);
    // A read through loadFileTemporary: part of the script being loaded, if any.
    void noteRead(const char* path, const FileStamp& stamp);
    // The script's buffer came back: its load is over.
    void endScript() { mLoading.clear(); }

    struct Change {
        std::string script;
        std::vector<std::string> files;  // the files whose stamp changed, in the order they were read
    };
    // The scripts among `scripts` (each once) with a file whose stamp changed since it was read.
    // A script is left for a later look while one of the files it read then is missing now:
    // editors that save by writing a new file and renaming it leave such a moment, and a load
    // in it would give a menu without that file.
    std::vector<Change> changedScripts(const std::vector<std::string>& scripts, const StampFunction& stampOf) const;

    // The files a script's last load read, the script first; null when it was never loaded.
    const std::vector<WatchedFile>* filesOf(const std::string& script) const;

private:
    std::map<std::string, std::vector<WatchedFile>> mScripts;  // by the path the GUI gave (case-sensitive, as dialogs are)
    std::string mLoading;  // the script whose load is under way, or ""
};
