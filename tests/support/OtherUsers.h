#pragma once
// Acting as users other than the one the tests run as (root), each in a child process, to see
// what the files one user makes do to another user's saves.
#include "platform/Exceptions.h"
#include "tests/support/ChildProcess.h"

#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Two users with no right of their own: "nobody", and the number below it.
constexpr uid_t FirstOtherUser = 65534;
constexpr uid_t SecondOtherUser = 65533;

// Makes this process (a test's child) User, in a group of the same number and no other, with a
// private umask (077). False when it could not.
inline bool BecomeOtherUser(uid_t user)
{
    ::umask(077);
    return ::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 && ::setresuid(user, user, user) == 0;
}

// Whether a child of the tests may act as another user: only root's may.
inline bool CanActAsOtherUsers()
{
    return RunInChildProcess([] { return BecomeOtherUser(FirstOtherUser); }, [] { return 0; }) == 0;
}

// How a save run by SaveAsOtherUserWatchingForALock ended: 0 saved, 1 refused as a failed write
// (platform::EInOutError), other values as RunInChildProcess gives them; and whether File was
// seen locked meanwhile.
struct TWatchedSave {
    int Result = 0;
    bool FileLocked = false;
};

// Runs Save as User in a child process, while this process watches the file NativeFile for a
// lock the save might take on it.
inline TWatchedSave SaveAsOtherUserWatchingForALock(uid_t user, const std::string& nativeFile,
                                                    const std::function<void()>& save)
{
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        ::alarm(60);
        if (!BecomeOtherUser(user))
            ::_exit(101);
        try {
            save();
        } catch (const platform::EInOutError&) {
            ::_exit(1);
        } catch (...) {
            ::_exit(100);
        }
        ::_exit(0);
    }
    TWatchedSave watched;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 || (ended < 0 && errno == EINTR)) {
        const int file = ::open(nativeFile.c_str(), O_RDONLY);
        if (file >= 0 && ::flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            watched.FileLocked = true;
        if (file >= 0)
            ::close(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    watched.Result = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    return watched;
}
