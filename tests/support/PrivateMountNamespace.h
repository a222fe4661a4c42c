#pragma once
// A child process with a mount namespace of its own, for tests that need a file system of a
// given kind or size without touching the machine.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

// Runs Body in a child process with a mount namespace of its own (and a user namespace, so that
// no privilege is needed), where it may mount what it likes without touching the machine.
// Returns what Body returned, or nothing (with Why set) when the system gives no such namespace.
inline std::optional<int> InPrivateMountNamespace(const std::function<int()>& body, std::string& why)
{
    constexpr int NoNamespace = 200;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t child = ::fork();
    if (child == 0) {
        const auto writeFile = [](const char* path, const std::string& text) {
            const int file = ::open(path, O_WRONLY | O_CLOEXEC);
            const bool written = file >= 0 && ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (file >= 0)
                ::close(file);
            return written;
        };
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWNS) != 0)
            ::_exit(NoNamespace);
        // In a new user namespace the caller stays itself (the files it made stay its own).
        writeFile("/proc/self/setgroups", "deny");
        writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
        writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(NoNamespace + 1);
        int result = NoNamespace + 2;
        try {
            result = body();
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) >= NoNamespace) {
        why = child < 0 ? "no process can be started"
            : WIFEXITED(status) && WEXITSTATUS(status) == NoNamespace ? "the system gives no private mount namespace"
            : WIFEXITED(status) && WEXITSTATUS(status) == NoNamespace + 1 ? "the mounts cannot be made private"
                                                                         : "the mount could not be made";
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}
