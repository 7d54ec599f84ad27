#pragma once
#include <cstddef>
#include <string>

namespace host {

// The bytes of a file that has to be a regular file of bounded size. A FIFO, device, socket or
// directory at the path is never read (so a FIFO cannot block the caller), and the outcome says
// which of these was found so that callers can report it as what it is.
struct FileRead {
    enum class Status { Ok, Missing, NotRegular, Unreadable, TooLarge };
    Status status = Status::Missing;
    int error = 0;     // errno of a Missing or Unreadable file
    std::string kind;  // what a NotRegular path is: "a directory", "a FIFO", ...
    std::string text;  // the whole file when Ok

    // One phrase for messages: "cannot be read: Permission denied", "is a directory", ...
    std::string Describe() const;

    // Reads the file at path; a symbolic link is followed unless noFollow, in which case a link
    // at the path reads as NotRegular.
    static FileRead Regular(const std::string& path, std::size_t maxSize, bool noFollow = false);
};

// The whole text of a game data file (at most 16 MiB) for a loader: false, with "cannot read
// FILE: why" in error, when it is missing, unreadable, too large or not a regular file.
bool ReadGameFile(const std::string& path, std::string& text, std::string& error);

}  // namespace host
