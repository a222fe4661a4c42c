#include "platform/FileReplacement.h"

#include "platform/HeldTempFile.h"
#include "platform/ReplacedFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int NameAttempts = 100;
constexpr const char* ProcessFiles = "/proc/self/fd/";

// ".NAME.new-": hidden, and named after the file it replaces.
std::string NewNamePrefix(const std::string& target)
{
    return TempFilePrefix(target.substr(target.rfind('/') + 1), ".new-");
}

// A name of this process for a new file: prefix, process number, serial number.
std::string NextNewName(const std::string& target)
{
    static std::atomic<unsigned> serial = 0;
    return NativeFolderOf(target) + "/" + NewNamePrefix(target) + std::to_string(::getpid()) + "-"
        + std::to_string(++serial);
}

} // namespace

TFileReplacement::~TFileReplacement()
{
    if (!name_.empty())
        ::unlink(name_.c_str());
    if (file_ >= 0)
        ::close(file_);
}

bool TFileReplacement::Create(const std::string& target, std::optional<mode_t> mode)
{
    target_ = target;
    const std::string folder = NativeFolderOf(target);
    RemoveUnheldTempFiles(folder, NewNamePrefix(target));
    // The unnamed file is named through /proc (Name): without it mounted, it never could be.
    const bool nameable = ::access(ProcessFiles, F_OK) == 0;
    file_ = nameable ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    if (file_ >= 0)
        HoldTempFile(file_); // before it has a name, so that no sweep can take it then
    if (file_ < 0 && (!nameable || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed file here: a named one, held before anything is written into it.
        for (int attempt = 0; attempt < NameAttempts && file_ < 0; ++attempt) {
            const std::string name = NextNewName(target);
            file_ = CreateHeldTempFile(name, 0666);
            if (file_ >= 0)
                name_ = name;
            else if (errno != EEXIST)
                break;
        }
    }
    return file_ >= 0 && (!mode || ::fchmod(file_, *mode) == 0);
}

// Gives the unnamed new file a name beside the target, for the rename.
bool TFileReplacement::Name()
{
    const std::string link = ProcessFiles + std::to_string(file_);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = NextNewName(target_);
        if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return false;
}

bool TFileReplacement::Commit()
{
    // On disk before the rename, or a power cut could leave the new name on an empty file.
    if (file_ < 0 || ::fsync(file_) != 0 || (name_.empty() && !Name()) || ::rename(name_.c_str(), target_.c_str()) != 0)
        return false;
    name_.clear(); // it is the target now
    return true;
}

} // namespace platform
