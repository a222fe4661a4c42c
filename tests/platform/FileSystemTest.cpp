/*
 * Tests the platform path and file functions against real files in a fresh test folder and against
 * a fixed mount table. The areas covered are path normalisation, conversion between Windows-1252
 * paths and UTF-8 native names, splitting names into parts, FAT-format ages, attributes, deletion,
 * wildcard search, case resolution and optical-drive detection. The helpers make folders and set
 * times through NativePath, so system calls get the native name rather than the code-page one.
 * Tests that need mounts run them in a private mount namespace. When such a namespace cannot be
 * made, the case is reported as skipped and the loop goes on.
 */
#include "common/ProgramPath.h"
#include "platform/FileSystem.h"
#include "platform/TestFolder.h"
#include "platform/Windows1252.h"
#include "tests/support/PrivateMountNamespace.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <optional>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utime.h>

using namespace platform;

namespace {

// In the form FullPathName gives: the build tree may lie in a folder named in any letters.
std::string CurrentFolder()
{
    // Expected FullPathName results below are built on this, so they hold whatever folder the
    // tests run from.
    return ProgramPath(std::filesystem::current_path());
}

// A fatal ASSERT inside a void helper returns only from the helper, not from the calling test, so
// callers go on after a failed mkdir.
void MakeFolder(const std::string& path, mode_t mode = 0755)
{
    ASSERT_EQ(::mkdir(NativePath(path).c_str(), mode), 0) << path;
}

void SetLocalModificationTime(const std::string& path, int year, int month, int day, int hour, int minute, int second)
{
    std::tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A value of -1 lets mktime decide whether daylight saving applies on that date, so the stored
    // time reads back as the same local clock time in any season.
    local.tm_isdst = -1;
    // The same instant is set as both access and modification time; only the modification time is
    // read back as the file's age.
    const utimbuf times {std::mktime(&local), std::mktime(&local)};
    ASSERT_EQ(::utime(NativePath(path).c_str(), &times), 0);
}

// The cases pin down several rules. Relative paths go under the current folder, and backslashes
// become slashes. Runs of slashes merge, and '.' and '..' fold away. A trailing slash stays,
// except where '..' removed the last part. '..' above the root stops at the root, and an empty
// path stays empty.
TEST(FileSystem, FullPathNameIsAbsoluteAndNormalised)
{
    const std::string here = CurrentFolder();
    const struct {
        const char* path;
        std::string expected;
    } cases[] = {
        {"a/b.dat", here + "/a/b.dat"},
        {"a\\b.dat", here + "/a/b.dat"},
        {"./a/./b/../c", here + "/a/c"},
        {"a/", here + "/a/"},
        {"/x//y/", "/x/y/"},
        {"/x/y/..", "/x"},
        {"/../..", "/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullPathName(c.path), c.expected) << c.path;
}

// Bytes above 0x7F are re-encoded by the Windows-1252 table. This includes 0x9C in the range where
// that code page differs from Latin-1. QtNativePath must give the same name as a QString.
TEST(FileSystem, NativeNamesOfWindows1252Paths)
{
    const struct {
        std::string path;
        std::string native; // UTF-8
    } cases[] = {
        {"Th\xE8mes\\Fran\xE7" "ais.ini", "Th\xC3\xA8mes/Fran\xC3\xA7" "ais.ini"},
        {"/a/\x9C" "uf", "/a/\xC5\x93uf"}, // oe ligature
        {"plain/name", "plain/name"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativePath(c.path), c.native) << c.path;
        EXPECT_EQ(QtNativePath(c.path), QString::fromUtf8(c.native.c_str())) << c.path;
    }
}

// The path exceeds the 4096 bytes of Linux's PATH_MAX, so any fixed buffer of that size would cut
// it.
TEST(FileSystem, FullPathNameHasNoLengthLimit)
{
    std::string longPath;
    for (int i = 0; i < 600; ++i)
        longPath += "folder" + std::to_string(i) + "/";
    longPath += "word.dat";
    ASSERT_GT(longPath.size(), 4096u);
    EXPECT_EQ(FullPathName(longPath), CurrentFolder() + "/" + longPath);
    // '/..' drops "word.dat" (8 bytes), and substr keeps the slash before it, so the result ends
    // in ".../folder599/x".
    EXPECT_EQ(FullPathName("/" + longPath + "/../x"), "/" + longPath.substr(0, longPath.size() - 8) + "x");
}

// Slash and backslash both split folder from name. ChangeFileExt replaces only the name's last
// extension and ignores a dot in the folder part. Where the name has no extension, it adds one,
// even to an empty name.
TEST(FileSystem, FileNameParts)
{
    const struct {
        const char* path;
        const char* name;
        const char* folder;
        const char* withIndexExtension;
    } cases[] = {
        {"/data/mots.dat", "mots.dat", "/data/", "/data/mots.ndx"},
        {"C:\\Jeu\\mots.dat", "mots.dat", "C:\\Jeu\\", "C:\\Jeu\\mots.ndx"},
        {"/data.d/mots", "mots", "/data.d/", "/data.d/mots.ndx"},
        {"mots.old.dat", "mots.old.dat", "", "mots.old.ndx"},
        {"/data/", "", "/data/", "/data/.ndx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ChangeFileExt(c.path, ".ndx"), c.withIndexExtension) << c.path;
    }
}

// The age uses the FAT layout: years since 1980 in bits 25-31, month in 21-24, day in 16-20, hour
// in 11-15, minute in 5-10 and seconds halved in 0-4. For example, 2024-03-15 13:45:31 gives
// 44<<25 | 3<<21 | 15<<16 | 13<<11 | 45<<5 | 15, since 31/2 = 15.
TEST(FileSystem, FileAgeIsLocalFatTime)
{
    TTestFolder folder;
    const std::string file = folder.Path("mots.dat");
    folder.WriteRaw("mots.dat", "x");
    // Year offset 0 with month 1 (bit 21) and day 1 (bit 16): midnight on the first day of 1980,
    // the earliest FAT time.
    const uint32_t first = 0x00210000u;
    // Year offset 127 is 2107. The seconds field 29 holds 58, so the 59 seconds of the last case
    // are halved down.
    const uint32_t last = 127u << 25 | 12u << 21 | 31u << 16 | 23u << 11 | 59u << 5 | 29u;
    const struct {
        int year, month, day, hour, minute, second;
        uint32_t expected;
    } cases[] = {
        {2024, 3, 15, 13, 45, 31, 44u << 25 | 3u << 21 | 15u << 16 | 13u << 11 | 45u << 5 | 15u},
        {1980, 1, 1, 0, 0, 0, first},
        {2107, 12, 31, 23, 59, 59, last},
        // Outside the FAT range a file keeps an age: the nearest end of the range.
        {1979, 12, 31, 23, 59, 59, first},
        {1970, 1, 2, 0, 0, 0, first},
        {2108, 1, 1, 0, 0, 0, last},
    };
    for (const auto& c : cases) {
        SetLocalModificationTime(file, c.year, c.month, c.day, c.hour, c.minute, c.second);
        uint32_t age = 0;
        EXPECT_TRUE(FileAgeFat(file, age)) << c.year;
        EXPECT_EQ(age, c.expected) << c.year;
    }
    uint32_t age = 0;
    // A folder and a missing file both give false, and the test does not look at age afterwards.
    EXPECT_FALSE(FileAgeFat(folder.Path(), age));
    EXPECT_FALSE(FileAgeFat(folder.Path("missing.dat"), age));
}

// Read-only follows the missing write bit, not readability: 0200 cannot be read by group or others
// yet is not read-only. A leading dot gives faHidden, and a folder adds faDirectory to the other
// bits.
TEST(FileSystem, AttributesAndExistence)
{
    TTestFolder folder;
    const struct {
        const char* name;
        bool isFolder;
        mode_t mode;
        uint32_t attributes;
    } cases[] = {
        {"plain.ndx", false, 0644, 0},
        {"locked.ndx", false, 0444, faReadOnly},
        {"owner-write-only.ndx", false, 0200, 0},
        {".hidden.ndx", false, 0644, faHidden},
        {"sub", true, 0755, faDirectory},
        {".hidden-locked", true, 0555, faReadOnly | faHidden | faDirectory},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Path(c.name);
        if (c.isFolder)
            MakeFolder(path);
        else
            folder.WriteRaw(c.name, "x");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        // The start value 0xFFFF makes a call that returned true without setting the attributes
        // fail the comparison.
        uint32_t attributes = 0xFFFF;
        ASSERT_TRUE(GetFileAttributes(path, attributes)) << c.name;
        EXPECT_EQ(attributes, c.attributes) << c.name;
        EXPECT_EQ(FileExists(path), !c.isFolder) << c.name;
        EXPECT_EQ(DirectoryExists(path), c.isFolder) << c.name;
    }
    uint32_t attributes = 0;
    // A folder named with a trailing Windows separator is still found as that folder.
    ASSERT_TRUE(GetFileAttributes(folder.Path() + "sub\\", attributes));
    EXPECT_EQ(attributes, faDirectory);
    EXPECT_FALSE(GetFileAttributes(folder.Path("missing.ndx"), attributes));
    EXPECT_FALSE(FileExists(folder.Path("missing.ndx")));
    EXPECT_FALSE(DirectoryExists(folder.Path("missing.ndx")));
}

// POSIX unlink removes a 0444 file from a writable folder, so this test holds DeleteFile to the
// read-only rule on its own. A folder is never deleted, and a missing name gives false.
TEST(FileSystem, DeleteFileSparesReadOnlyFilesAndFolders)
{
    TTestFolder folder;
    folder.WriteRaw("plain.ndx", "x");
    folder.WriteRaw("locked.ndx", "x");
    ASSERT_EQ(::chmod(folder.Path("locked.ndx").c_str(), 0444), 0);
    MakeFolder(folder.Path("sub"));

    EXPECT_TRUE(DeleteFile(folder.Path("plain.ndx")));
    EXPECT_FALSE(FileExists(folder.Path("plain.ndx")));
    EXPECT_FALSE(DeleteFile(folder.Path("locked.ndx")));
    EXPECT_TRUE(FileExists(folder.Path("locked.ndx")));
    EXPECT_FALSE(DeleteFile(folder.Path("sub")));
    EXPECT_TRUE(DirectoryExists(folder.Path("sub")));
    EXPECT_FALSE(DeleteFile(folder.Path("missing.ndx")));
}

// Matching is case-sensitive ('B.dat' finds nothing), and '?' stands for exactly one character.
// Where several names match, the expected a.dat comes first although b.dat was written before it.
// A name holding '*' is found by a pattern equal to it, and a folder reports size 0 with
// faDirectory.
TEST(FileSystem, FindFirstFileMatchesWildcardsAsWritten)
{
    TTestFolder folder;
    folder.WriteRaw("b.dat", "bbb");
    folder.WriteRaw("a.dat", "aaaaa");
    folder.WriteRaw("C.DAT", "c");
    folder.WriteRaw("lit*eral", "ll");
    MakeFolder(folder.Path("subfolder"));
    const struct {
        const char* pattern;
        const char* name; // nullptr: nothing found
        int64_t size;
        uint32_t attributes;
    } cases[] = {
        {"b.dat", "b.dat", 3, 0},
        {"B.dat", nullptr, 0, 0},
        {"*.dat", "a.dat", 5, 0},
        {"?.DAT", "C.DAT", 1, 0},
        {"*.D?T", "C.DAT", 1, 0},
        {"*t", "a.dat", 5, 0},
        {"x*", nullptr, 0, 0},
        {"??.dat", nullptr, 0, 0},
        {"sub*", "subfolder", 0, faDirectory},
        {"lit*eral", "lit*eral", 2, 0},
    };
    for (const auto& c : cases) {
        TSearchRec found;
        const bool any = FindFirstFile(folder.Path(c.pattern), found);
        EXPECT_EQ(any, c.name != nullptr) << c.pattern;
        if (any && c.name) {
            EXPECT_EQ(found.Name, c.name) << c.pattern;
            EXPECT_EQ(found.Size, c.size) << c.pattern;
            EXPECT_EQ(found.Attributes, c.attributes) << c.pattern;
        }
    }
}

// Each component is matched against its folder's entries without regard to case and replaced by
// the entry's own spelling. Backslashes in a resolved path become slashes, while '.' and '..' stay
// as written. If any component matches nothing, the whole path comes back as given, and so does a
// path that exists as written.
TEST(FileSystem, ResolvePathCaseFindsEachComponent)
{
    TTestFolder folder;
    MakeFolder(folder.Path("Themes"));
    MakeFolder(folder.Path("Themes/Standard"));
    MakeFolder(folder.Path("Themes/Standard/\xc9l\xe8ve"));
    folder.WriteRaw("Themes/Standard/\xc9l\xe8ve/Language.ini", "x");
    const std::string base = folder.Path();
    const std::string real = base + "Themes/Standard/\xc9l\xe8ve/Language.ini";
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {real, real},
        {base + "themes/STANDARD/\xe9L\xc8VE/language.INI", real},
        {base + "THEMES\\standard\\\xe9l\xe8ve\\LANGUAGE.ini", real},
        {base + "themes/standard/", base + "Themes/Standard/"},
        {base + "themes/./standard/../Standard/\xe9l\xe8ve", base + "Themes/./Standard/../Standard/\xc9l\xe8ve"},
        {base + "themes/missing/language.ini", base + "themes/missing/language.ini"},
        {base + "Themes\\Standard", base + "Themes\\Standard"}, // exists as written
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePathCase(c.path), c.expected) << c.path;
}

// Folders named in letters beyond the code page, as a Russian or Polish user's are.
TEST(FileSystem, FoldersInAnyLettersAreFoundListedAndReached)
{
    TTestFolder folder;
    // PathFromUnicode gives the code-page form of names whose letters Windows-1252 lacks.
    // NativePath must turn that form back into the exact UTF-8 bytes checked below.
    const std::string downloads = folder.Path(PathFromUnicode(QString::fromUtf8("\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8")));
    const std::string lukasz = PathFromUnicode(QString::fromUtf8("\xC5\x81ukasz"));
    MakeFolder(downloads);
    MakeFolder(downloads + "/" + lukasz);
    const std::string words = downloads + "/" + lukasz + "/Mots.dat";
    // The file is written with the standard library through NativePath, so only FileExists,
    // ResolvePathCase and FindFirstFile are under test here.
    std::ofstream(NativePath(words), std::ios::binary) << "abc";

    EXPECT_EQ(NativePath(words), folder.Path() + "\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8/\xC5\x81ukasz/Mots.dat");
    EXPECT_TRUE(FileExists(words));
    EXPECT_TRUE(DirectoryExists(downloads));
    EXPECT_EQ(ResolvePathCase(downloads + "/" + lukasz + "/MOTS.DAT"), words);
    TSearchRec found;
    // The folder holds only the one subfolder, so '*' must find it, with faDirectory.
    ASSERT_TRUE(FindFirstFile(downloads + "/*", found));
    EXPECT_EQ(found.Name, lukasz);
    EXPECT_EQ(found.Attributes, uint32_t(faDirectory));
    ASSERT_TRUE(FindFirstFile(downloads + "/" + lukasz + "/*.dat", found));
    EXPECT_EQ(found.Name, "Mots.dat");
    EXPECT_EQ(found.Size, 3);
}

TEST(FileSystem, OnlyValidNamesOfTheSystemBecomePaths)
{
    std::string path = "kept";
    // A UTF-8 letter outside Windows-1252 is carried in the path in an escaped form, which
    // NativePath must turn back into the same native bytes.
    EXPECT_TRUE(PathFromNative("/home/\xC5\x82ukasz/\xC3\xA9t\xC3\xA9", path));
    EXPECT_EQ(path, "/home/\x81" "142;ukasz/\xE9t\xE9");
    EXPECT_EQ(NativePath(path), "/home/\xC5\x82ukasz/\xC3\xA9t\xC3\xA9");
    path = "kept";
    // Bytes that are not valid UTF-8 make PathFromNative return false and leave its output
    // untouched, as the "kept" value shows.
    EXPECT_FALSE(PathFromNative("/home/\xE9t\xE9", path)); // Latin-1 bytes: no UTF-8 name
    EXPECT_EQ(path, "kept");
}

TEST(FileSystem, OpticalMountOfAPath)
{
    // The text follows the /proc/self/mountinfo format. The mount point is the fifth field, and
    // the file system type and source come after the ' - ' separator. Spaces and tabs in names are
    // octal escapes (\040, \011). The last line is malformed and must be passed over.
    const std::string mountInfo =
        "22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "30 22 11:0 / /media/cd ro,nosuid - iso9660 /dev/sr0 ro\n"
        "31 22 8:17 / /mnt/usb rw - vfat /dev/sdb1 rw\n"
        "32 31 8:18 / /mnt/usb/disc rw shared:5 - udf /dev/sdb2 rw\n"
        "33 22 11:1 / /mnt/with\\040space ro - auto /dev/cdrom ro\n"
        "34 22 11:0 / /mnt/stack ro - iso9660 /dev/sr1 ro\n"
        "35 22 0:40 / /mnt/stack rw - tmpfs tmpfs rw\n"
        "36 22 11:2 / /media/burned ro - ext4 /dev/sr2 ro\n"
        "37 22 0:51 / /net/share ro,relatime - nfs4 server:/export/dictionnaires ro,vers=4.2\n"
        "38 22 7:0 / /snap/garvo ro,nodev - squashfs /dev/loop0 ro\n"
        "39 22 254:0 /srv/locked /mnt/bound ro,relatime - ext4 /dev/vda rw\n"
        "40 22 0:52 / /mnt/two\\040words\\011tab ro - iso9660 /dev/sr3 ro\n"
        "broken line\n";
    // The rules shown are these. The longest mount point holding the path decides, matched by
    // whole components. Of two mounts at one point, the later decides. A mount counts as optical
    // by type (iso9660, udf, or auto on /dev/cdrom) or by device, as /dev/sr2 with ext4 shows.
    // Escapes are decoded before comparing, so the literal '\040' path misses.
    const struct {
        const char* path;
        bool optical;
    } cases[] = {
        {"/home/user/mots.dat", false},
        {"/media/cd", true},
        {"/media/cd/mots.dat", true},
        {"/media/cdrom2/mots.dat", false}, // a longer name, not a folder under the disc
        {"/mnt/usb/mots.dat", false},
        {"/mnt/usb/disc/mots.dat", true}, // the longest mount point that holds the path
        {"/mnt/with space/mots.dat", true},
        {"/mnt/with\\040space/mots.dat", false},
        {"/mnt/two words\ttab/mots.dat", true},
        {"/mnt/stack/mots.dat", false},       // the later mount hides the disc
        {"/media/burned/mots.dat", true},     // an optical device, whatever its file system
        {"/net/share/mots.dat", false},       // read-only, but a share
        {"/snap/garvo/mots.dat", false},      // read-only, but an image
        {"/mnt/bound/mots.dat", false},       // a read-only view of a folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOpticalMount(mountInfo, c.path), c.optical) << c.path;
}

// Read-only mounts that are no optical drive: a file system mounted read-only, and a read-only
// view of a folder that stays writable elsewhere.
TEST(FileSystem, ReadOnlyMountIsNoCdRom)
{
    TTestFolder folder;
    MakeFolder(folder.Path("disc"));
    MakeFolder(folder.Path("locked"));
    MakeFolder(folder.Path("view"));
    folder.WriteRaw("locked/mots.dat", "x");
    const std::string disc = NativePath(folder.Path("disc"));
    const std::string locked = NativePath(folder.Path("locked"));
    const std::string view = NativePath(folder.Path("view"));
    const struct {
        const char* What;
        std::function<bool()> Mount;
        std::string Path;
    } cases[] = {
        {"a file system mounted read-only",
         [&] { return ::mount("garvo-test", disc.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0; },
         folder.Path("disc/mots.dat")},
        {"a folder bound read-only",
         [&] {
             // Linux ignores MS_RDONLY on the first bind of a folder, so the bind is remounted
             // read-only in a second call.
             return ::mount(locked.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) == 0
                 && ::mount(nullptr, view.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         },
         folder.Path("view/mots.dat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::string why;
        // 0: no CD-ROM; 1: a CD-ROM; 2: the mount is not read-only after all.
        const std::optional<int> answer = InPrivateMountNamespace(
            [&] {
                if (!c.Mount())
                    return 250;
                struct statvfs volume {};
                // This confirms that the setup really made a read-only volume. Without the check,
                // a mount that stayed writable would pass as "no CD-ROM" for the wrong reason.
                if (::statvfs(NativePath(ExtractFilePath(c.Path)).c_str(), &volume) != 0 || (volume.f_flag & ST_RDONLY) == 0)
                    return 2;
                return IsOnCdRomDrive(c.Path) ? 1 : 0;
            },
            why);
        // A case that cannot be set up is printed as skipped and the loop goes on, because
        // GTEST_SKIP would end the other case too.
        if (!answer) {
            std::cout << "[ SKIPPED  ] " << c.What << ": " << why << "\n";
            continue;
        }
        EXPECT_EQ(*answer, 0);
    }
}

TEST(FileSystem, WritableFolderIsNoCdRom)
{
    TTestFolder folder;
    folder.WriteRaw("mots.dat", "x");
    EXPECT_FALSE(IsOnCdRomDrive(folder.Path("mots.dat")));
    // A path whose folders do not exist yet is not taken as on a CD-ROM either.
    EXPECT_FALSE(IsOnCdRomDrive(folder.Path("not/yet/there.dat")));
}

} // namespace
