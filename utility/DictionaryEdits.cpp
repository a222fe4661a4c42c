#include "utility/DictionaryEdits.h"

#include "dictionary/dictionaryFiles.h"
#include "dictionary/fileLib.h"
#include "platform/Exceptions.h"
#include "platform/FileFailure.h"
#include "platform/FileContent.h"
#include "platform/FileSystem.h"
#include "platform/PlainFile.h"
#include "platform/SaveLock.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace utility {

namespace {

// Every failure of an edit is one to write the dictionary, whichever step met it.
[[noreturn]] void RaiseWriteError(const std::string& message, const std::string& path, platform::TFileFault fault)
{
    throw platform::EInOutError(message, platform::TFileAction::Write, path, fault);
}

bool HoldsBracket(const std::string& text)
{
    return text.find_first_of("[]") != std::string::npos;
}

// A replacement would write over a read-only file that an in-place write could not open.
void RefuseProtectedFile(const std::string& path)
{
    uint32_t attributes = 0;
    if (platform::GetFileAttributes(path, attributes) && (attributes & (platform::faReadOnly | platform::faDirectory)))
        RaiseWriteError("Cannot write " + path, path,
                        attributes & platform::faDirectory ? platform::TFileFault::NotPlainFile
                                                           : platform::TFileFault::AccessDenied);
}

// Appends in place with one write, put on disk; on any failure the file is cut back to what it
// held, its time too, so that its index still passes for current. A kill can still stop the write
// between two pages, so this serves only where the folder takes no new file for a whole
// replacement.
void AppendInPlace(const std::string& path, const std::string& bytes)
{
    const int file = platform::OpenPlainFile(platform::NativePath(path), O_WRONLY | O_APPEND);
    if (file < 0)
        RaiseWriteError("Cannot open " + path, path, platform::FaultOf(errno));
    struct stat before {};
    const bool measured = ::fstat(file, &before) == 0;
    ssize_t count = -1;
    while (measured && (count = ::write(file, bytes.data(), bytes.size())) < 0 && errno == EINTR) {
    }
    const bool written = measured && count == static_cast<ssize_t>(bytes.size()) && ::fsync(file) == 0;
    const platform::TFileFault fault = platform::FaultOf(errno);
    if (!written && measured && ::ftruncate(file, before.st_size) == 0) {
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ::futimens(file, times);
        ::fsync(file);
    }
    ::close(file);
    if (!written)
        RaiseWriteError("Cannot write " + path, path, fault);
}

// The index of a dictionary about to change, as LeaveIndexStale left it, and what it and the
// dictionary were before.
struct TStaleIndex {
    std::string Index; // empty when it was not made older
    timespec IndexTimes[2] {}; // before: last access, last change
    dictionary::TFileState IndexMarked;
    dictionary::TFileState Dictionary;
};

// Leaves the index of the dictionary at Path older than the text about to be written, so that
// every later opening rebuilds it, while until then it goes on serving the words it holds. Done
// before the text changes: a kill between the two leaves an index rebuilt once for nothing,
// never one that passes for current. A day back is an older 2-second step of local time than
// the new text's, whatever a change of the clock's offset does meanwhile.
TStaleIndex LeaveIndexStale(const std::string& path)
{
    TStaleIndex marked;
    const std::string index = dictionary::IndexFileOf(path);
    const std::string native = platform::NativePath(index);
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return marked;
    constexpr time_t StaleBy = 24 * 60 * 60;
    const time_t stale = std::time(nullptr) - StaleBy;
    if (info.st_mtime <= stale)
        return marked;
    const timespec times[2] = {{0, UTIME_OMIT}, {stale, 0}};
    if (::utimensat(AT_FDCWD, native.c_str(), times, 0) != 0) {
        ::truncate(native.c_str(), 0); // another's index we may write: empty, it is rebuilt as well
        return marked;
    }
    if (dictionary::NamedFileState(index, marked.IndexMarked) && dictionary::NamedFileState(path, marked.Dictionary)) {
        marked.Index = index;
        marked.IndexTimes[0] = info.st_atim;
        marked.IndexTimes[1] = info.st_mtim;
    }
    return marked;
}

// A change that was not written after all: the dictionary is as it was (AppendInPlace gives it
// back its time too), so its index gets its time back, unless something else changed it since.
// The next opening then takes it as it stands rather than rebuild it, which where the write
// failed (a full disk) would fail too, and lose the index.
void GiveBackIndexTime(const std::string& path, const TStaleIndex& marked)
{
    // A dictionary given back its time has another change time.
    dictionary::TFileState indexNow;
    dictionary::TFileState dictionaryNow;
    if (!marked.Index.empty() && dictionary::NamedFileState(marked.Index, indexNow) && indexNow == marked.IndexMarked
        && dictionary::NamedFileState(path, dictionaryNow) && dictionary::SameButChangeTime(dictionaryNow, marked.Dictionary))
        ::utimensat(AT_FDCWD, platform::NativePath(marked.Index).c_str(), marked.IndexTimes, 0);
}

// The stamp of the plain file at Path; nothing when no file is there. Whatever else stands at the
// name (a FIFO, a device, a folder, a chain of links too long to open) is refused as an add
// refuses it: the save would put a file in its place.
std::optional<dictionary::TFileState> PlainFileStamp(const std::string& path)
{
    const int file = platform::OpenPlainFile(platform::NativePath(path), O_RDONLY);
    if (file < 0 && errno == ENOENT)
        return std::nullopt;
    struct stat info {};
    const bool stamped = file >= 0 && ::fstat(file, &info) == 0;
    if (file >= 0)
        ::close(file);
    if (!stamped)
        RaiseWriteError("Cannot write " + path, path, file < 0 ? platform::FaultOf(errno) : platform::TFileFault::Other);
    return dictionary::StateOf(info);
}

// An edit goes on only under the dictionary's save lock, held from reading the file to replacing
// it, so that two edits at once keep both; without it (held too long by another, a lock file
// this user cannot open, links that name no file) the edit is refused, saying which.
void RefuseLockHeldElsewhere(const platform::TSaveLock& lock, const std::string& path)
{
    if (lock.Refused())
        RaiseWriteError("Cannot write " + path, path, lock.Fault());
}

} // namespace

std::optional<TEntryRefusal> CheckNewEntry(const std::string& word, const std::string& definition)
{
    // A bracket would end the word or the definition early and shift every later entry.
    if (HoldsBracket(word) || HoldsBracket(definition))
        return TEntryRefusal::BracketInText;
    if (word.size() > MaxWordLength)
        return TEntryRefusal::WordTooLong;
    if (definition.size() > MaxDefinitionLength)
        return TEntryRefusal::DefinitionTooLong;
    return std::nullopt;
}

std::vector<std::string> MemoLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string FormatNewEntry(const std::string& word, const std::string& definition)
{
    const std::vector<std::string> lines = MemoLines(definition);
    std::string entry = word + "\r\n";
    switch (lines.size()) {
    case 0:
        return entry + "  []\r\n";
    case 1:
        // The whole text, so a definition ended with Enter puts "]" on a line of its own.
        return entry + "  [" + definition + "]\r\n";
    default:
        entry += "  [" + lines.front() + "\r\n";
        for (size_t i = 1; i + 1 < lines.size(); ++i)
            if (!dictionary::TrimBlanks(lines[i]).empty())
                entry += "  " + lines[i] + "\r\n";
        return entry + "  " + lines.back() + "]\r\n";
    }
}

void AppendToFile(const std::string& path, const std::string& bytes)
{
    // The whole file is replaced by the old bytes and the new entry: one write of an entry can
    // be cut by a kill at a page boundary, a rename cannot.
    RefuseProtectedFile(path);
    // A dictionary that is gone is refused before its lock, which would be a lock file for nothing.
    if (!platform::FileExists(path))
        RaiseWriteError("Cannot open " + path, path, platform::TFileFault::NotFound);
    const platform::TSaveLock lock(platform::NativePath(path));
    RefuseLockHeldElsewhere(lock, path);
    // The file must still be there: an add never makes a dictionary of one entry.
    const int source = platform::OpenPlainFile(platform::NativePath(path), O_RDONLY);
    if (source < 0)
        RaiseWriteError("Cannot open " + path, path, platform::FaultOf(errno));
    const TStaleIndex staleIndex = LeaveIndexStale(path);
    errno = 0;
    const bool replaced = platform::ReplaceWithAppended(path, source, bytes);
    const platform::TFileFault fault = platform::FaultOf(errno);
    ::close(source);
    if (replaced)
        return;
    try {
        // A disk with no room for the new copy would have none for the index pass after the add
        // either: refused as on a full disk, not written in place.
        if (fault == platform::TFileFault::DiskFull)
            RaiseWriteError("Cannot write " + path, path, fault);
        AppendInPlace(path, bytes);
    } catch (const platform::EInOutError&) {
        GiveBackIndexTime(path, staleIndex);
        throw;
    }
}

void ReplaceFileContent(const std::string& path, const std::string& bytes)
{
    dictionary::TFileState saved;
    ReplaceEditedFile(path, bytes, std::nullopt, saved);
}

TEditedFile ReadEditedFile(const std::string& path)
{
    TEditedFile edited;
    struct stat info {};
    edited.Bytes = platform::ReadWholeFile(path, &info);
    edited.Stamp = dictionary::StateOf(info);
    return edited;
}

bool ReplaceEditedFile(const std::string& path, const std::string& bytes, const std::optional<dictionary::TFileState>& loaded,
                       dictionary::TFileState& saved)
{
    RefuseProtectedFile(path);
    const platform::TSaveLock lock(platform::NativePath(path));
    RefuseLockHeldElsewhere(lock, path);
    // Under the lock, so that no add slips in between the comparison and the rename.
    const std::optional<dictionary::TFileState> current = PlainFileStamp(path);
    if (loaded && !(current && dictionary::SameButChangeTime(*current, *loaded)))
        return false;
    const TStaleIndex staleIndex = LeaveIndexStale(path);
    errno = 0;
    if (!platform::ReplaceWholeFile(path, bytes, false)) {
        const platform::TFileFault fault = platform::FaultOf(errno);
        GiveBackIndexTime(path, staleIndex);
        RaiseWriteError("Cannot write " + path, path, fault);
    }
    // A file gone at once matches no stamp: the next save then asks.
    saved = PlainFileStamp(path).value_or(dictionary::TFileState{});
    return true;
}

} // namespace utility
