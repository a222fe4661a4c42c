#include "platform/HeldTempFile.h"

#include "platform/PlainFile.h"
#include "platform/ReplacedFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::string TempFilePrefix(const std::string& fileName, const std::string& kind)
{
    // A process number and a serial number, with their dashes: at most 7 + 10 + 2 characters.
    constexpr size_t NumbersRoom = 20;
    const size_t nameRoom = NAME_MAX - NumbersRoom - 1 - kind.size();
    return "." + fileName.substr(0, nameRoom) + kind;
}

int CreateHeldTempFile(const std::string& native, mode_t mode)
{
    const int file = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (file < 0)
        return -1;
    // Another writer cleaning up may have taken the new file before this one held it.
    if (!HoldTempFile(file) || !StillNamed(file, native)) {
        ::close(file);
        errno = EEXIST;
        return -1;
    }
    return file;
}

bool HoldTempFile(int file)
{
    // Where the file system has no locks, no sweep can take the file either.
    return ::flock(file, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

namespace {

// Whether Name is Prefix followed by a writer's own numbers ("PID-N"), as writers name their
// files: a file of the user's that merely begins as one is not a writer's.
bool IsTempFileName(const std::string& name, const std::string& prefix)
{
    if (name.rfind(prefix, 0) != 0)
        return false;
    const std::string numbers = name.substr(prefix.size());
    const size_t dash = numbers.find('-');
    const auto digitsOnly = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string::npos && digitsOnly(std::string_view(numbers).substr(0, dash))
        && digitsOnly(std::string_view(numbers).substr(dash + 1));
}

} // namespace

void RemoveUnheldTempFiles(const std::string& folder, const std::string& prefix)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        if (!IsTempFileName(path.filename().string(), prefix))
            continue;
        // A FIFO under such a name would never let an open return.
        const int file = OpenPlainFile(path.string(), O_RDONLY | O_NOFOLLOW);
        if (file < 0)
            continue;
        if (::flock(file, LOCK_EX | LOCK_NB) == 0 && StillNamed(file, path.string()))
            ::unlink(path.c_str());
        ::close(file);
    }
}

} // namespace platform
