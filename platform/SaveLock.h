#pragma once
// The exclusive lock that every save of one file holds from reading the file to replacing it, so
// that no save works from a copy that another is about to replace: settings files and
// dictionaries alike.
#include <string>

namespace platform {

class TSaveLock {
public:
    // Locks the file named Native (a name as the operating system takes it) for a save. While
    // one save of this system holds it, no other save of the same file by this system holds it,
    // whichever of the file's names (through symbolic links) each save was given and whichever
    // user runs it, provided that the lock file ".NAME.lock" beside the file stays where it is
    // while it is held: that file is never replaced or removed by this system, and it is made so
    // that every user who may write the file can open it. Where no plain file can stand at that
    // name (a folder that takes no new file, a FIFO or a folder in its place), the file itself
    // is locked, and a lock taken on a file that the name no longer gives is taken again on the
    // one it gives. In a folder where some users may make files and others not, the guarantee
    // holds once the lock file has been made. Another holder is waited for a few seconds at
    // most; Refused then tells, as it does when the lock file is there but cannot be opened, or
    // the links never end in a name. Where neither the lock file nor the file opens, nothing is
    // locked.
    explicit TSaveLock(const std::string& native);
    ~TSaveLock();
    TSaveLock(const TSaveLock&) = delete;
    TSaveLock& operator=(const TSaveLock&) = delete;

    // Whether the lock could not be taken: the save must then not go on.
    bool Refused() const { return refused_; }

private:
    int fd_ = -1;
    bool refused_ = false;
};

} // namespace platform
