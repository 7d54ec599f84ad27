/*
 * Passes save records from the submitting thread to a writer thread by way of two strings. Submit
 * fills waiting, and Run swaps it into inHand under the mutex, then writes with the mutex
 * released, so a slow disk does not hold up the next Submit. Flush sleeps until nothing waits and
 * nothing is being written.
 */
#include "core/SaveWriter.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

// A browser build without threads writes in the calling thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SAVE_WRITER_INLINE 1
#else
#define SAVE_WRITER_INLINE 0
#endif

SaveWriter::SaveWriter(SaveFile saveFile) : file(std::move(saveFile)), owner(::getpid()) {
    if (!SAVE_WRITER_INLINE) thread = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
    if (!thread.joinable()) return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void SaveWriter::Submit(std::string_view text) {
    {
        std::lock_guard lock(mutex);
        waiting.assign(text);
        hasWaiting = true;
    }
    if (SAVE_WRITER_INLINE) {
        inHand.swap(waiting);
        hasWaiting = false;
        WriteOne();
        return;
    }
    wake.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !hasWaiting && !writing; });
}

bool SaveWriter::InThisProcess() const {
    return owner == ::getpid();
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return hasWaiting || stopping; });
        // Stopping counts only when nothing waits, so a record submitted just before destruction
        // still gets written.
        if (!hasWaiting) return;
        inHand.swap(waiting);
        hasWaiting = false;
        // Set before the mutex is released; otherwise Flush could return while the write is still
        // running.
        writing = true;
        lock.unlock();
        WriteOne();
        lock.lock();
        writing = false;
        idle.notify_all();
    }
}

void SaveWriter::WriteOne() {
    const std::optional<SaveFile::Failure> failure = file.Write(inHand);
    if (failure && !failureReported) {
        const char* format = failure->keeping
                                 ? "SaveData: progress not saved: %s could not be kept aside: %s\n"
                                 : "SaveData: progress not saved to %s: %s\n";
        std::fprintf(stderr, format, failure->file.c_str(), std::strerror(failure->error));
    }
    // Success rearms the report: fail, fail, success, fail prints two lines.
    failureReported = failure.has_value();
}
