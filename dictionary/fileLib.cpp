/*
 * Wraps platform calls in the forms the dictionary engine expects. It derives the index path
 * beside a dictionary or beside its link target, ranks two files by their FAT-style ages, and
 * reads settings strings with a fallback to a default. It also loads a description file, cut at
 * its first NUL and trimmed.
 */
#include "dictionary/fileLib.h"

#include "dictionary/dictionaryFiles.h"
#include "platform/FileContent.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/ReplacedFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace dictionary {

void GetFullPath(const std::string& fileName, std::string& fullPath)
{
    fullPath = platform::FullPathName(fileName);
}

std::string IndexFileOf(const std::string& dictionaryPath)
{
    const std::string native = platform::NativePath(dictionaryPath);
    std::error_code error;
    std::string named;
    // With an error_code, is_symlink gives false for a missing path instead of throwing. When the
    // link target cannot be turned back into a path, the index goes beside the given name.
    if (std::filesystem::is_symlink(native, error) && platform::PathFromNative(platform::RenameTarget(native), named))
        return platform::ChangeFileExt(named, ".ndx");
    return platform::ChangeFileExt(dictionaryPath, ".ndx");
}

TFileAgeComparison CompareFileAge(const std::string& first, const std::string& second)
{
    uint32_t firstAge = 0;
    uint32_t secondAge = 0;
    const bool hasFirst = platform::FileAgeFat(first, firstAge);
    const bool hasSecond = platform::FileAgeFat(second, secondAge);
    if (!hasFirst && !hasSecond)
        return acNeitherHasAge;
    if (!hasFirst)
        return acFirstHasNoAge;
    if (!hasSecond)
        return acSecondHasNoAge;
    if (firstAge == secondAge)
        return acSameAge;
    // FAT-style ages grow with time, so a smaller second age means the second file is older.
    return secondAge < firstAge ? acSecondOlder : acSecondNewer;
}

int64_t GetFileSizeByName(const std::string& fileName)
{
    platform::TSearchRec found;
    // Only the first match is measured; a missing file and an empty file both give 0.
    return platform::FindFirstFile(fileName, found) ? found.Size : 0;
}

void ReadIniString(const std::string& section, const std::string& key, const std::string& defaultValue,
                   std::string& value, const platform::TIniFile& ini)
{
    value = ini.ReadString(section, key, defaultValue);
    // A key that is present but empty also gives the default.
    if (value.empty())
        value = defaultValue;
}

std::string ReadDescriptionFile(const std::string& infoFileName)
{
    // A description is shown in a page, whose length is a 32-bit count: a larger one is refused
    // before it is read, as it could never be shown.
    constexpr std::uintmax_t maxDescriptionSize = std::numeric_limits<int32_t>::max();
    const std::string path = platform::ResolvePathCase(infoFileName);
    if (!platform::FileExists(path))
        return {};
    std::string text = platform::ReadWholeFile(path, nullptr, maxDescriptionSize);
    // min turns npos, meaning no NUL, into the full size, so erase then removes nothing.
    text.erase(std::min(text.find('\0'), text.size()));
    return TrimBlanks(text);
}

} // namespace dictionary
