#pragma once
#include <optional>
#include <string>
#include <string_view>

// The save file on disk. Reading never blocks and never loses a file: whatever held something the
// game could not use whole is kept under a name of its own ("SaveData.corrupt.1", ".2", ...),
// never overwritten or deleted, with one line on standard error naming the file kept.
//   - holds no record (not JSON, not an object, too large): moved aside when read;
//   - a FIFO, device, socket, directory or an endless chain of links: moved aside when read;
//   - cannot be read (permission, I/O error): left in place, moved aside just before the first
//     write;
//   - a record with members of the wrong type: the record loads what fits, and the file is copied
//     aside once just before the first write replaces it.
// A save file that is a symbolic link is followed: the record is written next to the link's target
// and renamed over it, so that the link keeps working.
class SaveFile {
  public:
    // The step of a write that failed: the errno value, the file it was about, and whether that
    // file was one to keep aside first (then nothing was written).
    struct Failure {
        int error = 0;
        std::string file;
        bool keeping = false;
    };

    explicit SaveFile(std::string path);

    // The text of the record in the file, or nullopt when there is none the game can use.
    std::optional<std::string> Read();
    // Replaces the record with text durably (temporary file, fsync, rename, fsync of the folder),
    // first keeping aside what Read left to keep. Nothing is written over a file that could not
    // be kept. A stale temporary file of any kind is cleared out of the way first.
    std::optional<Failure> Write(std::string_view text);

    // The file the record is written to: the save path or the end of its chain of links.
    const std::string& Target() const { return target; }

  private:
    enum class Keep { Nothing, Move, Copy };

    bool ResolveTarget();
    void NoteKeep(Keep what, std::string file, const char* kind, std::string why);
    void SetAsideNow(const std::string& file, const char* kind, const std::string& why);
    std::optional<Failure> KeepBeforeWrite();

    std::string path;
    std::string target;
    // What the next write keeps aside first: which file, under which kind of name, and why.
    Keep keep = Keep::Nothing;
    std::string keptFile;
    const char* keptKind = "";
    std::string keptWhy;
    std::string keptText;  // the text of a mistyped record, for its copy
};
