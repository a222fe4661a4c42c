#include "platform/FileContent.h"

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/TestFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Deadline.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LinkChain.h"

#include <QDir>
#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Every byte value, NULs and line ends included, comes back as written.
std::string AllBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes + std::string("\r\n\0end", 6);
}

TEST(FileContent, ReadsEveryByteOfAWindows1252Name)
{
    TTestFolder folder;
    const std::string name = "d\xE9" "finitions.txt";
    folder.WriteRaw(name, AllBytes());
    EXPECT_EQ(ReadWholeFile(folder.Path(name)), AllBytes());
    const std::optional<std::string> limited = ReadFileUpTo(folder.Path(name), AllBytes().size());
    ASSERT_TRUE(limited.has_value());
    EXPECT_EQ(*limited, AllBytes());
}

TEST(FileContent, EmptyFileIsEmptyContent)
{
    TTestFolder folder;
    folder.WriteRaw("empty", "");
    EXPECT_EQ(ReadWholeFile(folder.Path("empty")), "");
    EXPECT_EQ(ReadFileUpTo(folder.Path("empty"), 0), std::optional<std::string>(""));
}

TEST(FileContent, MissingFileIsAnErrorOrNothing)
{
    TTestFolder folder;
    EXPECT_THROW(ReadWholeFile(folder.Path("missing")), EInOutError);
    EXPECT_EQ(ReadFileUpTo(folder.Path("missing"), 100), std::nullopt);
}

TEST(FileContent, FileOverTheLimitIsNotRead)
{
    TTestFolder folder;
    folder.WriteRaw("ten", "0123456789");
    EXPECT_EQ(ReadFileUpTo(folder.Path("ten"), 9), std::nullopt);
    EXPECT_EQ(ReadFileUpTo(folder.Path("ten"), 10), std::optional<std::string>("0123456789"));
}

// A file too large for the memory left is said as too large, as one over the limit is, rather
// than end the program that reads it.
TEST(FileContent, FileLargerThanTheMemoryLeftIsSaidTooLarge)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    TTestFolder folder;
    folder.WriteRaw("large.htm", "");
    ASSERT_EQ(::truncate(folder.Path("large.htm").c_str(), off_t(1) << 30), 0); // sparse: no disk taken
    const int result = RunInChildProcess(
        [] {
            constexpr rlim_t addressSpace = rlim_t(768) << 20; // enough to run, not for the file
            const rlimit limit {addressSpace, addressSpace};
            return ::setrlimit(RLIMIT_AS, &limit) == 0;
        },
        [&] {
            try {
                ReadWholeFile(folder.Path("large.htm"));
            } catch (const EInOutError& error) {
                return error.Fault == TFileFault::TooLarge ? 0 : 2;
            }
            return 3;
        });
    EXPECT_EQ(result, 0) << "100: the read ran out of memory and raised that";
#endif
}

// A FIFO would block an open for as long as nobody writes into it; a folder is no content.
TEST(FileContent, FifoOrFolderIsRefusedAtOnce)
{
    TTestFolder folder;
    ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(folder.Path("folder").c_str(), 0755), 0);
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.Path(name);
        const int result = RunWithDeadline(20, [&] {
            try {
                ReadWholeFile(path);
                return 2;
            } catch (const EInOutError&) {
            }
            return ReadFileUpTo(path, 100) ? 3 : 0;
        });
        EXPECT_EQ(result, 0) << (result == PassedTheDeadline ? "blocked" : "");
    }
}

// The kernel's own files tell a size of 0 and still hold text.
TEST(FileContent, FileThatTellsNoSizeIsReadWhole)
{
    const char* const path = "/proc/self/mountinfo";
    std::ifstream in(path, std::ios::binary);
    const std::string expected {std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadWholeFile(path), expected);
}

// Through symbolic links the file they name is replaced, or made where it is missing; the links
// stay as they were.
TEST(FileContent, ReplacementThroughLinksReplacesTheFileTheyName)
{
    const struct {
        const char* name;
        const char* saved;
        const char* replaced;
    } cases[] = {
        {"RelativeIntoAnotherFolder", "liens/relatif.ini", "donnees/reel.ini"},
        {"ToALink", "relais.ini", "donnees/reel.ini"},
        {"ToNothing", "vers-rien.ini", "donnees/absent.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTestFolder folder;
        ASSERT_TRUE(folder.MakeFolder("liens") && folder.MakeFolder("donnees"));
        folder.WriteRaw("donnees/reel.ini", "old");
        ASSERT_TRUE(folder.MakeLink("liens/relatif.ini", "../donnees/reel.ini"));
        ASSERT_TRUE(folder.MakeLink("relais.ini", "liens/relatif.ini"));
        ASSERT_TRUE(folder.MakeLink("vers-rien.ini", "donnees/absent.ini"));
        ASSERT_TRUE(ReplaceWholeFile(folder.Path(c.saved), "new", false));
        EXPECT_EQ(folder.ReadRaw(c.replaced), "new");
        for (const char* link : {"liens/relatif.ini", "relais.ini", "vers-rien.ini"})
            EXPECT_TRUE(std::filesystem::is_symlink(folder.Path(link))) << link;
    }
}

// As far as the system follows links in one name (40) the file at the chain's end is replaced;
// one link more and no opening reaches it: nothing is replaced, no link nor the file.
// Where /proc is not mounted (a bare container or chroot), a new file without a name could never
// be given one: the replacement makes a named one instead.
TEST(FileContent, ReplacementWithoutProcMountedStillReplaces)
{
    TTestFolder folder;
    folder.WriteRaw("settings.ini", "old");
    const auto withoutProc = [] {
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::umount2("/proc", MNT_DETACH) == 0;
    };
    const int replaced = RunInChildProcess(withoutProc, [&folder] {
        return ReplaceWholeFile(folder.Path("settings.ini"), "new", false) ? 0 : 1;
    });
    if (replaced == 101)
        GTEST_SKIP() << "unmounting /proc needs root";
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(folder.ReadRaw("settings.ini"), "new");
}

TEST(FileContent, ReplacementThroughMoreLinksThanTheSystemFollowsIsRefused)
{
    for (const int links : {40, 41}) {
        SCOPED_TRACE(links);
        const TTestFolder folder;
        folder.WriteRaw("reel.ini", "old");
        MakeLinkChain(folder.Path("lien.ini"), folder.Path("reel.ini"), links);
        EXPECT_EQ(ReplaceWholeFile(folder.Path("lien.ini"), "new", false), links == 40);
        EXPECT_EQ(folder.ReadRaw("reel.ini"), links == 40 ? "new" : "old");
        for (int link = 1; link < links; ++link)
            EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("lien.ini." + std::to_string(link)))) << link;
    }
}

class ReplaceWithAppendedTest : public ::testing::Test {
protected:
    // Appends Tail to the file at Path as the utility adds a word.
    static bool Append(const std::string& path, const std::string& tail)
    {
        const int source = ::open(path.c_str(), O_RDONLY);
        const bool replaced = source >= 0 && ReplaceWithAppended(path, source, tail);
        ::close(source);
        return replaced;
    }
    QStringList Entries() const
    {
        return QDir(QString::fromStdString(folder.Path())).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    TTestFolder folder;
};

TEST_F(ReplaceWithAppendedTest, NewFileHoldsTheOldBytesThenTheTailAndKeepsThePermissions)
{
    const std::string path = folder.Path("d.dat");
    folder.WriteRaw("d.dat", AllBytes());
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(Append(path, "tail[x]"));
    EXPECT_EQ(folder.ReadRaw("d.dat"), AllBytes() + "tail[x]");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written over";
    EXPECT_EQ(Entries(), QStringList{"d.dat"});
}

TEST_F(ReplaceWithAppendedTest, ThroughALinkTheFileItNamesIsReplaced)
{
    ASSERT_EQ(::mkdir(folder.Path("real").c_str(), 0755), 0);
    folder.WriteRaw("real/d.dat", "a[x]");
    std::filesystem::create_symlink(folder.Path("real/d.dat"), folder.Path("link.dat"));
    ASSERT_TRUE(Append(folder.Path("link.dat"), "b[y]"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.dat")));
    EXPECT_EQ(folder.ReadRaw("real/d.dat"), "a[x]b[y]");
}

TEST_F(ReplaceWithAppendedTest, WriteThatFailsLeavesTheFileAndNothingElse)
{
    const std::string path = folder.Path("d.dat");
    folder.WriteRaw("d.dat", std::string(5000, 'a'));
    const int result = RunUnderFileSizeLimit(6000, [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        return Append(path, std::string(2000, 'b')) ? 1 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder.ReadRaw("d.dat"), std::string(5000, 'a'));
    EXPECT_EQ(Entries(), QStringList{"d.dat"});
}

// A name as long as the system takes (255 bytes, some 120 letters of most alphabets) is replaced
// as a short one, with no new file left beside it; the new file's name is no longer than that.
TEST_F(ReplaceWithAppendedTest, LongestNamesAreReplacedAsShortOnes)
{
    for (const size_t length : {size_t{230}, size_t{245}, size_t{NAME_MAX}}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        const std::string path = folder.Path(name);
        folder.WriteRaw(name, "a[x]");
        ASSERT_TRUE(Append(path, "b[y]"));
        EXPECT_EQ(folder.ReadRaw(name), "a[x]b[y]");
        ASSERT_TRUE(ReplaceWholeFile(path, "c[z]", false));
        EXPECT_EQ(folder.ReadRaw(name), "c[z]");
        EXPECT_EQ(Entries(), QStringList{QString::fromStdString(name)});
        ::unlink(path.c_str());
    }
}

} // namespace
