#pragma once
// Runs test code in a forked child process, so that what it sets up there (limits, signals, a
// deadline) and what may go wrong there never reach the test program itself.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <vector>

// Runs SetUp, then Body, in a child process. Returns what Body returned, 100 when it threw, 101
// when SetUp failed, or minus the signal that ended the child.
inline int RunInChildProcess(const std::function<bool()>& setUp, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        if (!setUp())
            ::_exit(101);
        int result = 100;
        try {
            result = body();
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// One child of RunReleasedTogether: SetUp runs as soon as it is forked, Body once all are
// released.
struct TReleasedChild {
    std::function<bool()> SetUp = [] { return true; };
    std::function<int()> Body;
};

// Runs each of Children in a child process of its own, and releases their bodies at one moment,
// once every child is forked and set up, to make them meet. Each child ends itself after
// DeadlineSeconds. Returns their results in order, as RunInChildProcess gives them.
inline std::vector<int> RunReleasedTogether(const std::vector<TReleasedChild>& children, unsigned deadlineSeconds = 60)
{
    int ready[2];
    int go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::vector<pid_t> forked;
    for (const TReleasedChild& child : children) {
        const pid_t pid = ::fork();
        if (pid < 0)
            throw std::runtime_error("cannot fork");
        if (pid == 0) {
            ::alarm(deadlineSeconds);
            ::close(ready[0]);
            ::close(go[1]);
            const char set = child.SetUp() ? 1 : 0;
            if (::write(ready[1], &set, 1) != 1 || !set)
                ::_exit(101);
            ::close(ready[1]);
            char byte = 0;
            if (::read(go[0], &byte, 1) != 0) // released when every write end is closed
                ::_exit(101);
            int result = 100;
            try {
                result = child.Body();
            } catch (...) {
            }
            ::_exit(result);
        }
        forked.push_back(pid);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte = 0;
    for (size_t setUp = 0; setUp < forked.size() && ::read(ready[0], &byte, 1) == 1; ++setUp) {
    }
    ::close(ready[0]);
    ::close(go[1]); // releases all at once
    std::vector<int> results;
    for (const pid_t pid : forked) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        results.push_back(WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status));
    }
    return results;
}
