// What lies in a dictionary's place or its index's, as users and faults leave it: FIFOs, which
// must never hang the engine, and folders that take no new file, where the index is still kept
// current.
#include "DictionaryFolder.h"

#include "dictionary/fileLib.h"
#include "dictionary/unitDictionary.h"
#include "platform/Exceptions.h"
#include "tests/support/Deadline.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace dictionary;

namespace {

// Result codes of the children below.
constexpr int Opened = 0;
constexpr int Refused = 1; // an input/output error, or a failed call
constexpr int Unexpected = 2;

struct TFifoCase {
    const char* name;
    const char* fifo; // the name made a FIFO, once the dictionary was opened
    std::function<int(const TDictionaryFolder&, TDictionaryFile&)> run;
    int result;
};

int OpenAgain(const TDictionaryFolder& folder, TDictionaryFile& dict)
{
    TDictionaryError error;
    try {
        return folder.Open("words.dat", dict, error) && dict.WordCount == 2 ? Opened : Refused;
    } catch (const platform::EInOutError&) {
        return Refused;
    }
}

const TFifoCase FifoCases[] = {
    {"DictionaryOpened", "words.dat", OpenAgain, Refused},
    {"IndexOpened", "words.ndx", OpenAgain, Refused},
    {"IndexReadByGetWord", "words.ndx",
     [](const TDictionaryFolder&, TDictionaryFile& dict) {
         TDictionaryWord word;
         TDictionaryError error;
         return !GetWord(dict, 1, word, error) && error.Code == errIndexOpen ? Refused : Unexpected;
     },
     Refused},
    {"IndexReadByTheWordList", "words.ndx",
     [](const TDictionaryFolder&, TDictionaryFile& dict) {
         WordArray.clear();
         return LoadWordList(dict, nullptr) && WordArray.empty() ? Refused : Unexpected;
     },
     Refused},
    {"DictionaryReadByGetWord", "words.dat",
     [](const TDictionaryFolder&, TDictionaryFile& dict) {
         TDictionaryWord word;
         TDictionaryError error;
         try {
             GetWord(dict, 1, word, error);
         } catch (const platform::EInOutError&) {
             return Refused;
         }
         return Unexpected;
     },
     Refused},
    {"Description", "words.htm",
     [](const TDictionaryFolder&, TDictionaryFile& dict) {
         try {
             ReadDescriptionFile(dict.InfoFileName);
         } catch (const platform::EInOutError&) {
             return Refused;
         }
         return Unexpected;
     },
     Refused},
    // A stray temporary index that is a FIFO is passed over, by a build and by a check.
    {"StrayTemporaryIndexAtBuild", ".words.ndx.build-1-1",
     [](const TDictionaryFolder&, TDictionaryFile& dict) {
         TDictionaryError error;
         return Lexorim(dict, true, nullptr, error) ? Opened : Refused;
     },
     Opened},
    {"StrayTemporaryIndexAtCheck", ".words.ndx.build-1-1", OpenAgain, Opened},
};

class FifoTest : public ::testing::TestWithParam<TFifoCase> {};

TEST_P(FifoTest, NeverBlocks)
{
    const TFifoCase& c = GetParam();
    TDictionaryFolder folder;
    folder.WriteDictionary("words.dat", "a[x]b[y]");
    TDictionaryFile dict;
    TDictionaryError error;
    ASSERT_TRUE(folder.Open("words.dat", dict, error));
    const std::string fifo = platform::NativePath(folder.Path(c.fifo));
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Current beside the dictionary, but older than a FIFO made in its place, so that it is rebuilt.
    folder.SetTime("words.ndx", TDictionaryFolder::BaseTime);

    const int result = RunWithDeadline(20, [&] { return c.run(folder, dict); });
    EXPECT_EQ(result, c.result) << (result == PassedTheDeadline ? "blocked" : "");
    struct stat info {};
    EXPECT_TRUE(::lstat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) << "left where it was";
}

INSTANTIATE_TEST_SUITE_P(Places, FifoTest, ::testing::ValuesIn(FifoCases),
                         [](const ::testing::TestParamInfo<TFifoCase>& info) { return std::string(info.param.name); });

// Runs Body as a user other than root, who cannot write where permissions forbid it: in a child
// process that drops to "nobody" when the tests run as root. Skipped where that cannot be done.
int RunAsUnprivilegedUser(const std::function<int()>& body, bool& skipped)
{
    skipped = false;
    if (::geteuid() != 0)
        return RunWithDeadline(60, body);
    constexpr uid_t Nobody = 65534;
    const int result = RunWithDeadline(60, [&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            return 99;
        return body();
    });
    skipped = result == 99;
    return result;
}

// Opens words.dat of Folder as the programs do: Opened when it holds Words words and its second
// is "b", 10 + the error code when it does not open, Unexpected otherwise.
int OpenWithWords(const TDictionaryFolder& folder, int32_t words)
{
    TDictionaryFile dict;
    TDictionaryError error;
    if (!folder.Open("words.dat", dict, error))
        return 10 + error.Code;
    TDictionaryWord word;
    return dict.WordCount == words && GetWord(dict, 2, word, error) && word.Word == "b" ? Opened : Unexpected;
}

// A folder that takes no new file, holding a dictionary and a plain, writable index an hour older
// than it: the index is written over in place, so the dictionary opens with every word.
TEST(ClosedFolderTest, StaleIndexIsRebuiltInPlace)
{
    TDictionaryFolder folder;
    const std::string root = platform::NativePath(folder.Path());
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0); // reachable by another user
    folder.WriteDictionary("words.dat", "a[x]b[y]");
    folder.WriteIndex("words.ndx", IndexOf({4, 0, 4}), -3600);
    ASSERT_EQ(::chmod(platform::NativePath(folder.Path("words.ndx")).c_str(), 0666), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0555), 0);

    bool skipped = false;
    const int result = RunAsUnprivilegedUser(
        [&] { return OpenWithWords(folder, 2); },
        skipped);
    ::chmod(root.c_str(), 0755);
    if (skipped)
        GTEST_SKIP() << "cannot run as another user than root, who writes in any folder";
    EXPECT_EQ(result, Opened) << "code " << result - 10;
    EXPECT_EQ(folder.Read("words.ndx"), IndexOf({8, 0, 4, 8}));
}

// An older index that cannot be written anew goes on serving the words it holds: the pupil who
// may only read the teacher's folder, and anyone on a full disk, still plays the dictionary.
TEST(ClosedFolderTest, OlderIndexThatCannotBeWrittenAnewServesTheWordsItHolds)
{
    const struct {
        const char* name;
        std::function<int(const std::function<int()>&, bool&)> run;
    } cases[] = {
        {"IndexThisUserMayNotWrite", RunAsUnprivilegedUser},
        {"FullDisk",
         [](const std::function<int()>& body, bool& skipped) {
             skipped = false;
             return RunUnderFileSizeLimit(16, [&body] {
                 std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
                 return body();
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDictionaryFolder folder;
        const std::string root = platform::NativePath(folder.Path());
        ASSERT_EQ(::chmod(root.c_str(), 0755), 0); // readable by another user, not writable
        folder.WriteDictionary("words.dat", "a[x]b[y]c[z]");
        const std::string index = IndexOf({8, 0, 4, 8});
        folder.WriteIndex("words.ndx", index, -3600);
        ASSERT_EQ(::chmod(platform::NativePath(folder.Path("words.ndx")).c_str(), 0644), 0);

        bool skipped = false;
        const int result = c.run(
            [&] { return OpenWithWords(folder, 2); },
            skipped);
        if (skipped)
            continue;
        EXPECT_EQ(result, Opened) << "code " << result - 10;
        EXPECT_EQ(folder.Read("words.ndx"), index);
    }
}

// Another user's files in a shared folder keep no one from the index: their stale index where
// only its owner may rename over it (a folder with the sticky bit) is written over in place, and
// their lock file that this user cannot open (left private by an older save) keeps the pass from
// the lock, not from its index.
TEST(ClosedFolderTest, StaleIndexBesideAnotherUsersFilesIsRebuilt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the files must belong to another user than the one who opens the dictionary";
    const struct {
        const char* name;
        mode_t folderMode;
        const char* owned;   // the other user's file
        mode_t ownedMode;
    } cases[] = {
        {"IndexInAStickyFolder", 01777, "words.ndx", 0666},
        {"PrivateLockFile", 0777, ".words.dat.lock", 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDictionaryFolder folder;
        const std::string root = platform::NativePath(folder.Path());
        ASSERT_EQ(::chmod(root.c_str(), c.folderMode), 0);
        folder.WriteDictionary("words.dat", "a[x]b[y]");
        folder.WriteIndex("words.ndx", IndexOf({4, 0, 4}), -3600);
        const std::string owned = platform::NativePath(folder.Path(c.owned));
        const int made = ::open(owned.c_str(), O_RDONLY | O_CREAT, 0600);
        ASSERT_GE(made, 0);
        ::close(made);
        ASSERT_EQ(::chmod(owned.c_str(), c.ownedMode), 0);

        bool skipped = false;
        const int result = RunAsUnprivilegedUser([&] { return OpenWithWords(folder, 2); }, skipped);
        ::chmod(root.c_str(), 0755);
        if (skipped)
            GTEST_SKIP() << "cannot run as another user";
        EXPECT_EQ(result, Opened) << "code " << result - 10;
        EXPECT_EQ(folder.Read("words.ndx"), IndexOf({8, 0, 4, 8}));
    }
}

} // namespace

// The same rebuild in place killed in the middle of writing the index (here by the file-size
// limit, at the 800th byte of 1,632): what is left must not pass for a current index of 99
// words, whose 100th the next opening would never find.
TEST(ClosedFolderTest, KilledRebuildInPlaceLeavesNoIndexThatPassesForCurrent)
{
    constexpr int Words = 100;
    std::vector<long long> offsets{0};
    std::string content;
    for (int i = 1; i <= Words; ++i) {
        content += "w" + std::to_string(i) + "[d]";
        offsets.push_back(static_cast<long long>(content.size()));
    }
    std::vector<long long> oldLines{static_cast<long long>(content.size())};
    oldLines.insert(oldLines.end(), offsets.begin(), offsets.end() - 1); // the last word not in yet

    TDictionaryFolder folder;
    const std::string root = platform::NativePath(folder.Path());
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0); // reachable by another user
    folder.WriteDictionary("words.dat", content);
    folder.WriteIndex("words.ndx", IndexOf(oldLines), -3600);
    ASSERT_EQ(::chmod(platform::NativePath(folder.Path("words.ndx")).c_str(), 0666), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0555), 0);

    bool skipped = false;
    const int result = RunAsUnprivilegedUser(
        [&] {
            const rlimit fileSize{800, 800};
            if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
                return Unexpected;
            std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
            TDictionaryFile dict;
            TDictionaryError error;
            folder.Open("words.dat", dict, error);
            return Opened; // never killed
        },
        skipped);
    ::chmod(root.c_str(), 0755);
    if (skipped)
        GTEST_SKIP() << "cannot run as another user than root, who writes in any folder";
    ASSERT_EQ(result, -SIGKILL);

    TDictionaryFile dict;
    TDictionaryError error;
    ASSERT_TRUE(folder.Open("words.dat", dict, error));
    EXPECT_EQ(dict.WordCount, Words);
    TDictionaryWord word;
    EXPECT_TRUE(GetWord(dict, Words, word, error) && word.Word == "w100") << word.Word;
}
