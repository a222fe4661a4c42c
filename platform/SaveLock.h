#pragma once
// The exclusive lock that every save of one file holds from reading the file to replacing it, so
// that no save works from a copy that another is about to replace: settings files and
// dictionaries alike.
#include "platform/Exceptions.h"

#include <optional>
#include <string>

namespace platform {

class TSaveLock {
public:
    // Locks the file named Native (a name as the operating system takes it) for a save. What it
    // guarantees is no more than this: while it is held, no other TSaveLock of the same file is
    // held, whichever of the file's names (through symbolic links) each was given and whichever
    // user took it, as long as nothing removes or replaces the lock file meanwhile. The lock is
    // taken on the hidden file ".NAME.lock" beside the file that a rename through the links
    // replaces, made so that every user who may write that file can open it, and then on the
    // file itself. Where no plain file can stand at that name (a folder that takes no new file,
    // a FIFO, a folder or the file itself in its place), on the file itself alone, taken again on
    // the file that the name gives when a save replaced it meanwhile. Another holder is waited
    // for a few seconds at most; Refused then tells, as it does when a lock file stands there
    // that cannot be opened, or when the links never end. On a file system without locks, or
    // where neither the lock file nor the file opens, nothing is locked.
    explicit TSaveLock(const std::string& native);
    ~TSaveLock();
    TSaveLock(const TSaveLock&) = delete;
    TSaveLock& operator=(const TSaveLock&) = delete;

    // Whether the lock could not be taken: the save must then not go on.
    bool Refused() const { return refusal_.has_value(); }
    // Why, when refused: another holder past the wait (InUse), a lock file this user cannot open
    // (AccessDenied), links that name no file (NotPlainFile).
    TFileFault Fault() const { return refusal_.value_or(TFileFault::Other); }

private:
    int fd_ = -1;     // the lock file, or the file itself where none can be made
    int fileFd_ = -1; // the file itself, beside the lock file
    std::optional<TFileFault> refusal_;
};

} // namespace platform
