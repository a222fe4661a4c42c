#pragma once
// Acting as users other than the one the tests run as (root), each in a child process, to see
// what the files one user makes do to another user's saves.
#include "tests/support/ChildProcess.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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
