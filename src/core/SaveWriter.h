#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/SaveFile.h"

// Writes the save file on a thread of its own, so that a frame that saves never waits for the
// disk. Records are written in the order they are handed in; a record handed in while an earlier
// one still waits replaces it, since the later record holds all of the earlier one. A failed
// write is reported once on standard error, and again only after a write has succeeded.
class SaveWriter {
  public:
    explicit SaveWriter(SaveFile file);
    // Writes what still waits, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Takes a copy of the text (into a buffer that keeps its capacity) and returns at once.
    void Submit(std::string_view text);
    // Returns once every record handed in has been written or has failed.
    void Flush();
    // False in a child forked from the process that started the thread, where the thread is gone.
    bool InThisProcess() const;

  private:
    void Run();
    void WriteOne();

    SaveFile file;
    pid_t owner;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::string waiting;  // the latest record not yet taken by the thread
    std::string inHand;   // the record the thread is writing
    bool hasWaiting = false;
    bool writing = false;
    bool stopping = false;
    bool failureReported = false;  // touched by the writing side only
    std::thread thread;            // last: starts once everything above exists
};
