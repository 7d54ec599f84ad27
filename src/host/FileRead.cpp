/*
 * Reads a whole file into memory after making sure that it is a regular file within a size limit.
 * The path is opened first and the type is then taken from the open descriptor, so the file
 * checked is the file read, even if the path is replaced in between. Each outcome comes back as a
 * FileRead status, which Describe turns into a phrase for ReadGameFile's message.
 */
#include "host/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace host {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

// Starts from a fresh result, so text read before a failure is dropped.
FileRead Failed(FileRead::Status status, int error) {
    FileRead read;
    read.status = status;
    read.error = error;
    return read;
}

FileRead NotRegular(mode_t mode) {
    FileRead read;
    read.status = FileRead::Status::NotRegular;
    read.kind = KindOf(mode);
    return read;
}

// Reads up to one byte past maxSize, so that a larger file shows as such.
FileRead ReadOpened(int fd, std::size_t maxSize) {
    FileRead read;
    read.status = FileRead::Status::Ok;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the call before any data arrived; this is no error, so read again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(FileRead::Status::Unreadable, errno);
        if (n == 0) return read;
        read.text.append(chunk, static_cast<std::size_t>(n));
        // Checked after each chunk is appended: with maxSize 10, a file of 10 bytes passes and one
        // of 11 is TooLarge.
        if (read.text.size() > maxSize) return Failed(FileRead::Status::TooLarge, 0);
    }
}

}  // namespace

std::string FileRead::Describe() const {
    switch (status) {
        case Status::Ok:
            return "was read";
        case Status::Missing:
            return "does not exist";
        case Status::NotRegular:
            return "is " + kind + ", not a file";
        case Status::Unreadable:
            return std::string("cannot be read: ") + std::strerror(error);
        case Status::TooLarge:
            return "is too large";
    }
    return {};
}

FileRead FileRead::Regular(const std::string& path, std::size_t maxSize, bool noFollow) {
    // Non-blocking, so that opening a FIFO returns at once; fstat then tells what it is.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (noFollow ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // Saved at once, because lstat below may overwrite errno.
        const int error = errno;
        struct stat st;
        if (error == ENOENT) return Failed(Status::Missing, error);
        // ELOOP is what O_NOFOLLOW gives for a link, and ENXIO can come from a socket; lstat looks
        // at the path itself to name it. Should lstat fail too, the open error is reported.
        if (::lstat(path.c_str(), &st) == 0 && (error == ELOOP || error == ENXIO))
            return NotRegular(st.st_mode);
        return Failed(Status::Unreadable, error);
    }
    struct stat st;
    FileRead read;
    // The branches store their result instead of returning, so that the descriptor is closed on
    // each path.
    if (::fstat(fd, &st) != 0) {
        read = Failed(Status::Unreadable, errno);
    } else if (!S_ISREG(st.st_mode)) {
        read = NotRegular(st.st_mode);
    } else {
        read = ReadOpened(fd, maxSize);
    }
    ::close(fd);
    return read;
}

bool ReadGameFile(const std::string& path, std::string& text, std::string& error) {
    // 16 << 20 is 16777216 bytes. On failure text is left as it was, and on success error is.
    FileRead read = FileRead::Regular(path, std::size_t{16} << 20);
    if (read.status != FileRead::Status::Ok) {
        error = "cannot read " + path + ": it " + read.Describe();
        return false;
    }
    text = std::move(read.text);
    return true;
}

}  // namespace host
