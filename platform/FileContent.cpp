#include "platform/FileContent.h"

#include "platform/Exceptions.h"
#include "platform/FileFailure.h"
#include "platform/FileReplacement.h"
#include "platform/FileSystem.h"
#include "platform/PlainFile.h"
#include "platform/ReplacedFile.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// What is read when a file tells no size, or turns out to have grown.
constexpr size_t ReadChunk = 65536;

// Writes all of Bytes to File.
bool WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Copies the first Size bytes of Source to the end of Target: in the kernel where the file
// systems allow it, else through a buffer.
bool CopyFileBytes(int source, int target, off_t size)
{
    off_t done = 0;
    while (done < size) {
        const ssize_t copied = ::copy_file_range(source, &done, target, nullptr, static_cast<size_t>(size - done), 0);
        if (copied > 0)
            continue;
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied == 0 || (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP))
            return false;
        std::string buffer(ReadChunk * 16, '\0');
        while (done < size) {
            const ssize_t got = ::pread(source, buffer.data(), std::min<size_t>(buffer.size(), static_cast<size_t>(size - done)), done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0 || !WriteAll(target, std::string_view(buffer.data(), static_cast<size_t>(got))))
                return false;
            done += got;
        }
    }
    return true;
}

// Writes Bytes over the file Native in place, put on disk: for a folder that takes no new file.
bool WriteInPlace(const std::string& native, std::string_view bytes)
{
    const int file = OpenPlainFile(native, O_WRONLY);
    if (file < 0)
        return false;
    const bool written = WriteAll(file, bytes) && ::ftruncate(file, static_cast<off_t>(bytes.size())) == 0 && ::fsync(file) == 0;
    ::close(file);
    return written;
}

// Path opened as a plain file for reading; -1 when it cannot be.
int OpenForReading(const std::string& path)
{
    return OpenPlainFile(NativePath(path), O_RDONLY);
}

} // namespace

bool ReadOpenFile(int file, std::uintmax_t maxSize, std::string& content)
{
    content.clear();
    const auto tooLarge = [] {
        errno = EFBIG;
        return false;
    };
    struct stat info {};
    if (::fstat(file, &info) != 0)
        return false;
    if (static_cast<std::uintmax_t>(info.st_size) > maxSize)
        return tooLarge();
    // One more byte than the size, so that the end shows without a second read.
    size_t wanted = info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : ReadChunk;
    size_t have = 0;
    for (;;) {
        if (have > maxSize)
            return tooLarge();
        content.resize(have + wanted);
        const ssize_t count = ::read(file, content.data() + have, wanted);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        have += static_cast<size_t>(count);
        if (count == 0)
            break;
        wanted = ReadChunk;
    }
    content.resize(have);
    return have <= maxSize || tooLarge();
}

std::string ReadWholeFile(const std::string& path, struct stat* state, std::uintmax_t maxSize)
{
    const int file = OpenForReading(path);
    if (file < 0)
        throw EInOutError("Cannot open " + path, TFileAction::Read, path, FaultOf(errno));
    std::string text;
    bool read = false;
    int readError = 0;
    try {
        read = (!state || ::fstat(file, state) == 0) && ReadOpenFile(file, maxSize, text);
        readError = errno;
    } catch (const std::bad_alloc&) {
        readError = EFBIG; // too large for the memory left: as a file over the limit
    }
    ::close(file);
    if (!read)
        throw EInOutError("Cannot read " + path, TFileAction::Read, path, FaultOf(readError));
    return text;
}

std::optional<std::string> ReadFileUpTo(const std::string& path, std::uintmax_t maxSize)
{
    const int file = OpenForReading(path);
    if (file < 0)
        return std::nullopt;
    std::string data;
    const bool read = ReadOpenFile(file, maxSize, data);
    ::close(file);
    if (!read)
        return std::nullopt;
    return data;
}

bool CommitToDisk(QSaveFile& file)
{
    // On disk before the rename, or a power cut could leave the new name on an empty file.
    return file.flush() && file.error() == QFileDevice::NoError && ::fsync(file.handle()) == 0 && file.commit();
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes, bool directWriteFallback)
{
    // Named as the lock of its save names it (TSaveLock), through links to the file they name.
    const std::string target = RenameTarget(NativePath(path));
    if (target.empty())
        return false;
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // Another user's file in a folder with the sticky bit takes no rename over it either.
    if (directWriteFallback && replacing && RenameOverRefused(target, old))
        return WriteInPlace(target, bytes);
    TFileReplacement file;
    if (file.Create(target, replacing ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt))
        return WriteAll(file.Handle(), bytes) && file.Commit();
    return directWriteFallback && errno == EACCES && replacing && WriteInPlace(target, bytes);
}

bool ReplaceWithAppended(const std::string& path, int source, std::string_view tail)
{
    struct stat info {};
    if (::fstat(source, &info) != 0)
        return false;
    const std::string target = RenameTarget(NativePath(path));
    TFileReplacement file;
    return !target.empty() && file.Create(target, info.st_mode & 07777) && CopyFileBytes(source, file.Handle(), info.st_size)
        && WriteAll(file.Handle(), tail) && file.Commit();
}

} // namespace platform
