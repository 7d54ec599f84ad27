#include "core/SaveFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/SaveData.h"
#include "host/FileRead.h"

namespace {

// A save file is a few kilobytes; anything beyond this is not one of ours.
constexpr std::size_t kMaxSaveFileSize = 1 << 20;
// Links followed from the save path before it counts as an endless chain.
constexpr int kMaxLinks = 40;
// Numbers tried for a name to keep a file under.
constexpr int kMaxKeptNumber = 100000;

std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash + 1);
}

// 0 when nothing has the name, EEXIST when something has, or the errno of the look-up.
int NameState(const std::string& file) {
    struct stat st;
    if (::lstat(file.c_str(), &st) == 0) return EEXIST;
    return errno == ENOENT ? 0 : errno;
}

// Renames without ever replacing a file that exists under the new name.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // Without the kernel's guarantee: the name was free a moment ago.
    if (const int state = NameState(to)) return state;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Writes all of the text and flushes it to the disk. Returns 0 or the errno value.
int WriteAndSync(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno != EINTR) return errno;
        if (n > 0) text.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Where a file is kept: "SaveData.corrupt.1", ".2", ...; tries the numbers until a free one works.
// Returns the name used, or the failure of the first attempt that was not a taken name.
template <class Attempt>
std::optional<std::string> KeepUnderFreeName(const std::string& file, const char* kind,
                                             Attempt attempt, int& error) {
    for (int n = 1; n <= kMaxKeptNumber; ++n) {
        const std::string name = file + "." + kind + "." + std::to_string(n);
        error = NameState(name);
        if (error == 0) error = attempt(name);
        if (error == 0) return name;
        if (error != EEXIST) return std::nullopt;
    }
    error = EEXIST;
    return std::nullopt;
}

std::optional<std::string> MoveAside(const std::string& file, const char* kind, int& error) {
    return KeepUnderFreeName(
        file, kind, [&](const std::string& name) { return RenameNoReplace(file, name); }, error);
}

// Writes a durable copy of text under a free name beside file.
std::optional<std::string> CopyAside(const std::string& file, const char* kind,
                                     std::string_view text, int& error) {
    auto copy = [&](const std::string& name) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return errno;
        int result = WriteAndSync(fd, text);
        if (::close(fd) != 0 && result == 0) result = errno;
        if (result != 0) ::unlink(name.c_str());
        return result;
    };
    std::optional<std::string> name = KeepUnderFreeName(file, kind, copy, error);
    if (name) error = SyncFolder(FolderOf(file));
    return error == 0 ? name : std::nullopt;
}

void ReportKept(const std::string& file, const std::string& why, const std::string& kept) {
    std::fprintf(stderr, "SaveData: %s %s; kept as %s\n", file.c_str(), why.c_str(), kept.c_str());
}

// Opens the temporary file for writing, making its folder (with its parents) when missing. The
// file is never a link followed somewhere else, and a FIFO put there cannot block the open.
int OpenTemporary(const std::string& temporary) {
    constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(temporary.c_str(), flags, 0644);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(FolderOf(temporary), ignored);
        fd = ::open(temporary.c_str(), flags, 0644);
    }
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// A temporary file left by a crash is ours to reuse when it is a regular file; anything else
// found under its name (a directory, a FIFO, a link) is kept aside out of the way.
std::optional<SaveFile::Failure> ClearTemporary(const std::string& temporary) {
    struct stat st;
    if (::lstat(temporary.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    int error = 0;
    const std::optional<std::string> kept = MoveAside(temporary, "stale", error);
    if (!kept) return SaveFile::Failure{error, temporary};
    ReportKept(temporary, S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file", *kept);
    return std::nullopt;
}

// Replaces target by a complete new file: the text goes to target.tmp, reaches the disk, and is
// renamed over target, so that a crash at any moment leaves the old or the new record. A failed
// write leaves no temporary file.
std::optional<SaveFile::Failure> ReplaceFile(const std::string& target, std::string_view text) {
    const std::string temporary = target + ".tmp";
    if (auto failure = ClearTemporary(temporary)) return failure;
    const int fd = OpenTemporary(temporary);
    if (fd < 0) return SaveFile::Failure{errno, temporary};
    int error = WriteAndSync(fd, text);
    if (::close(fd) != 0 && error == 0) error = errno;
    std::string failed = temporary;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        failed = target;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return SaveFile::Failure{error, failed};
    }
    const std::string folder = FolderOf(target);
    error = SyncFolder(folder);
    if (error != 0) return SaveFile::Failure{error, folder};
    return std::nullopt;
}

}  // namespace

SaveFile::SaveFile(std::string savePath) : path(std::move(savePath)), target(path) {}

// Follows the chain of links from the save path; false for an endless one.
bool SaveFile::ResolveTarget() {
    target = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error)) return true;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) return true;
        target = next.is_absolute() ? next.string() : FolderOf(target) + next.string();
    }
    target = path;
    return false;
}

void SaveFile::NoteKeep(Keep what, std::string file, const char* kind, std::string why) {
    keep = what;
    keptFile = std::move(file);
    keptKind = kind;
    keptWhy = std::move(why);
}

// Moves a file aside at once; when that fails it is left to the first write, which then does not
// write over it.
void SaveFile::SetAsideNow(const std::string& file, const char* kind, const std::string& why) {
    NoteKeep(Keep::Move, file, kind, why);
    KeepBeforeWrite();
}

std::optional<std::string> SaveFile::Read() {
    keep = Keep::Nothing;
    if (!ResolveTarget()) {
        SetAsideNow(path, "special", "is an endless chain of symbolic links");
        return std::nullopt;
    }
    host::FileRead read = host::FileRead::Regular(target, kMaxSaveFileSize, true);
    switch (read.status) {
        case host::FileRead::Status::Missing:
            return std::nullopt;
        case host::FileRead::Status::NotRegular:
            // The entry in the data folder goes aside (a link to a device stays a link), and
            // the record is written there as a plain file from now on.
            SetAsideNow(path, "special", read.Describe());
            target = path;
            return std::nullopt;
        case host::FileRead::Status::Unreadable:
            NoteKeep(Keep::Move, target, "unreadable", read.Describe());
            return std::nullopt;
        case host::FileRead::Status::TooLarge:
            SetAsideNow(target, "corrupt", "is too large to be a save file");
            return std::nullopt;
        case host::FileRead::Status::Ok:
            break;
    }
    SaveData probe;
    std::size_t dropped = 0;
    if (!probe.ReadFrom(read.text, &dropped)) {
        SetAsideNow(target, "corrupt", "holds no record");
        return std::nullopt;
    }
    if (dropped > 0) {
        NoteKeep(Keep::Copy, target, "mistyped",
                 "had " + std::to_string(dropped) + " value(s) of the wrong type");
        keptText = read.text;
    }
    return std::move(read.text);
}

std::optional<SaveFile::Failure> SaveFile::KeepBeforeWrite() {
    if (keep == Keep::Nothing) return std::nullopt;
    int error = 0;
    const std::optional<std::string> kept = keep == Keep::Copy
                                                ? CopyAside(keptFile, keptKind, keptText, error)
                                                : MoveAside(keptFile, keptKind, error);
    // A file that has gone in the meantime needs no keeping.
    if (!kept && !(keep == Keep::Move && error == ENOENT)) return Failure{error, keptFile, true};
    if (kept) ReportKept(keptFile, keptWhy, *kept);
    keep = Keep::Nothing;
    keptText.clear();
    return std::nullopt;
}

std::optional<SaveFile::Failure> SaveFile::Write(std::string_view text) {
    if (auto failure = KeepBeforeWrite()) return failure;
    return ReplaceFile(target, text);
}
