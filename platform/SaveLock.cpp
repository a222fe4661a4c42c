#include "platform/SaveLock.h"

#include "platform/PlainFile.h"
#include "platform/ReplacedFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using TClock = std::chrono::steady_clock;

// Longer than any save of ours takes, even of a large dictionary on a loaded machine.
constexpr auto LockWait = std::chrono::seconds(5);
constexpr auto LockRetryInterval = std::chrono::milliseconds(10);

enum class TLocking { Locked, Unsupported, TimedOut };

// Takes the exclusive lock on File, waiting for another holder until Deadline.
TLocking LockBefore(int file, TClock::time_point deadline)
{
    while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        if (failure == EINTR)
            continue;
        if (failure != EWOULDBLOCK)
            return TLocking::Unsupported;
        if (TClock::now() >= deadline)
            return TLocking::TimedOut;
        std::this_thread::sleep_for(LockRetryInterval);
    }
    return TLocking::Locked;
}

// What stands at the lock file's name for this process.
enum class TLockFile { Opened, Unopenable, None };

// The read and write permissions of Replaced, or where it is missing its folder's: every user
// who may write the file may open its lock, whatever the umask of the one who made it.
mode_t SharedLockMode(const std::string& replaced)
{
    struct stat info {};
    if (::stat(replaced.c_str(), &info) != 0 && ::stat(NativeFolderOf(replaced).c_str(), &info) != 0)
        return S_IRUSR | S_IWUSR;
    return (info.st_mode & 0666) | S_IRUSR | S_IWUSR;
}

// Gives the lock file File, when this user made it, the permissions of SharedLockMode, also one
// that an older save made private. One with another name too is some other file of this user's,
// linked there by someone else: its permissions stay.
void ShareLockFile(int file, const std::string& replaced)
{
    struct stat info {};
    const mode_t shared = SharedLockMode(replaced);
    if (::fstat(file, &info) == 0 && info.st_uid == ::geteuid() && info.st_nlink == 1
        && (info.st_mode & 07777) != shared)
        ::fchmod(file, shared);
}

// Opens the lock file LockPath of the file Replaced, making it where it is missing. Unopenable
// when a plain file stands there that this process may not open: others may hold it.
TLockFile OpenLockFile(const std::string& lockPath, const std::string& replaced, int& file)
{
    // Read-only is enough for a lock, and lets users share a lock file one of them made.
    file = OpenPlainFile(lockPath, O_RDONLY | O_NOFOLLOW);
    if (file >= 0 && StillNamed(file, replaced)) {
        // The file itself linked there: locked as the lock file, its lock as the file itself would
        // wait for the first. Every save sees the same and locks the file alone.
        ::close(file);
        file = -1;
        return TLockFile::None;
    }
    if (file >= 0) {
        ShareLockFile(file, replaced);
        return TLockFile::Opened;
    }
    if (errno == EACCES || errno == EPERM)
        return TLockFile::Unopenable;
    if (errno != ENOENT)
        return TLockFile::None; // a FIFO, a folder or a link in its place, for every user alike
    file = OpenPlainFile(lockPath, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (file >= 0) {
        ShareLockFile(file, replaced);
        return TLockFile::Opened;
    }
    // Made meanwhile by another save, it opens at the next try; otherwise the folder takes none.
    return errno == EEXIST ? TLockFile::Unopenable : TLockFile::None;
}

// A save that could make no lock file (its user may make no file in the folder) locks the file
// itself; saves that hold the lock file lock it too, and so wait for such a save, let in before
// the lock file was made. File: the file, open, or -1 when it does not open.
TLocking LockFileItselfToo(const std::string& replaced, TClock::time_point deadline, int& file)
{
    file = OpenPlainFile(replaced, O_RDONLY);
    return file < 0 ? TLocking::Unsupported : LockBefore(file, deadline);
}

} // namespace

TSaveLock::TSaveLock(const std::string& native)
{
    // Through a link the save replaces the file the link names: its lock is that file's, the
    // one a save by the file's own name takes.
    const std::string replaced = RenameTarget(native);
    struct stat end {};
    if (replaced.empty() || (::lstat(replaced.c_str(), &end) == 0 && S_ISLNK(end.st_mode))) {
        // links that never end, or more than the system follows, name no file to save, nor a
        // place for its lock
        refusal_ = TFileFault::NotPlainFile;
        return;
    }
    const size_t nameStart = replaced.rfind('/') + 1; // 0 without a folder
    const std::string lockPath = replaced.substr(0, nameStart) + "." + replaced.substr(nameStart) + ".lock";
    const auto deadline = TClock::now() + LockWait;
    for (;;) {
        const TLockFile lockFile = OpenLockFile(lockPath, replaced, fd_);
        // Others lock a lock file that stands there: this save waits for it to open, never locks
        // something else beside them.
        if (lockFile == TLockFile::Unopenable) {
            if (TClock::now() >= deadline) {
                refusal_ = TFileFault::AccessDenied;
                return;
            }
            std::this_thread::sleep_for(LockRetryInterval);
            continue;
        }
        const std::string& locked = lockFile == TLockFile::Opened ? lockPath : replaced;
        if (fd_ < 0)
            fd_ = OpenPlainFile(replaced, O_RDONLY);
        if (fd_ < 0)
            return;
        const TLocking locking = LockBefore(fd_, deadline);
        if (locking != TLocking::Locked) {
            if (locking == TLocking::TimedOut)
                refusal_ = TFileFault::InUse;
            return; // or a file system without locks: unguarded
        }
        // A file locked in place of the lock file is replaced by the save that held it, and a
        // lock file may be removed: a lock on a file the name no longer gives guards nothing, and
        // the one it now gives is locked instead.
        if (StillNamed(fd_, locked)) {
            if (lockFile == TLockFile::Opened && LockFileItselfToo(replaced, deadline, fileFd_) == TLocking::TimedOut)
                refusal_ = TFileFault::InUse;
            return;
        }
        ::close(fd_);
        fd_ = -1;
        if (TClock::now() >= deadline) {
            refusal_ = TFileFault::InUse;
            return;
        }
    }
}

TSaveLock::~TSaveLock()
{
    if (fileFd_ >= 0)
        ::close(fileFd_);
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
