#include "platform/ReplacedFile.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// As many links as the system follows in one name.
constexpr int MaxLinks = 40;

} // namespace

std::string NativeFolderOf(const std::string& native)
{
    const size_t slash = native.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
}

std::string RenameTarget(const std::string& native)
{
    std::string name = native;
    for (int link = 0;; ++link) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(name, error).string();
        if (error)
            break; // no link (or nothing there): this is the name replaced
        if (link == MaxLinks)
            return std::string(); // a chain no opening follows to its end: no file of it is ours to replace
        name = target.starts_with('/') ? target : name.substr(0, name.rfind('/') + 1) + target;
    }
    const size_t slash = name.rfind('/');
    std::unique_ptr<char, void (*)(void*)> resolved(::realpath(NativeFolderOf(name).c_str(), nullptr), std::free);
    if (!resolved)
        return name;
    const std::string real = resolved.get();
    return (real == "/" ? real : real + "/") + name.substr(slash + 1);
}

bool StillNamed(int file, const std::string& native)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(file, &opened) == 0 && ::lstat(native.c_str(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

bool RenameOverRefused(const std::string& target, const struct stat& replaced)
{
    struct stat info {};
    const uid_t user = ::geteuid();
    return user != 0 && replaced.st_uid != user && ::stat(NativeFolderOf(target).c_str(), &info) == 0
        && (info.st_mode & S_ISVTX) != 0 && info.st_uid != user;
}

} // namespace platform
