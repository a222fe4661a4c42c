// Every word an add reports done is found through the index, whatever order the adds, the marks
// that leave the index stale and the index passes of several utilities come in, by the
// dictionary's own name or through links; and a change the disk refuses leaves the index as it
// was, so that the dictionary still opens where no new index can be written.
#include "IndexFixture.h"

#include "dictionary/unitDictionary.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/ProcessSignals.h"
#include "tests/support/Deadline.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PrivateMountNamespace.h"
#include "tests/support/StopAtPosition.h"
#include "utility/DictionaryEdits.h"

#include <algorithm>
#include <csignal>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

// What each add writes: word I of Words.
const std::vector<std::string> AddedWords = {"lapin", "loup", "ours", "renard"};

std::string EntryOf(const std::string& word)
{
    return utility::FormatNewEntry(word, "un animal des bois");
}

// Exit codes of an adding child.
constexpr int Added = 0;
constexpr int NotAdded = 2; // refused: not reported as added
constexpr int NotOpened = 4;

class AddedWordIndexTest : public TIndexTest {
protected:
    // dicts/mots.dat, and links to it: relative from another folder, a link to that link, and an
    // absolute one.
    void SetUp() override
    {
        ASSERT_EQ(::mkdir(Native("dicts").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(Native("liens").c_str(), 0755), 0);
        ASSERT_EQ(::symlink("../dicts/mots.dat", Native(Link).c_str()), 0);
        ASSERT_EQ(::symlink("lien.dat", Native("liens/relais.dat").c_str()), 0);
        ASSERT_EQ(::symlink(Native(Dictionary).c_str(), Native("absolu.dat").c_str()), 0);
    }

    std::string Native(const std::string& name) const { return platform::NativePath(Path(name)); }

    // A fresh dictionary without any index.
    void WriteDictionary() const
    {
        Write(Dictionary, AnimalsDictionary);
        for (const char* name : {"dicts/mots.ndx", "liens/lien.ndx", "liens/relais.ndx", "absolu.ndx"})
            platform::DeleteFile(Path(name));
    }

    // The words found through the index when the dictionary is opened by Name, as the programs
    // open it (the index rebuilt only when it does not pass for current).
    std::set<std::string> WordsThroughTheIndex(const std::string& name) const
    {
        dictionary::TDictionaryFile dict;
        dictionary::TDictionaryError error;
        std::set<std::string> words;
        if (!dictionary::Initialize(Path(name), dict, nullptr, false, error))
            return words;
        for (int32_t i = 1; i <= dict.WordCount; ++i) {
            dictionary::TDictionaryWord word;
            if (dictionary::GetWord(dict, i, word, error))
                words.insert(word.Word);
        }
        return words;
    }

    // What the utility does for an add: the entry appended, then, with automatic indexing, a
    // forced index pass on the dictionary as it was opened.
    static int AddAsTheUtility(dictionary::TDictionaryFile& dict, const std::string& word, bool automaticIndex,
                               platform::TProgress* progress = nullptr)
    {
        try {
            utility::AppendToFile(dict.FileName, EntryOf(word));
        } catch (const platform::EInOutError&) {
            return NotAdded;
        }
        dictionary::TDictionaryError error;
        if (automaticIndex)
            dictionary::Lexorim(dict, true, progress, error);
        return Added;
    }

    static constexpr const char* Dictionary = "dicts/mots.dat";
    static constexpr const char* Link = "liens/lien.dat";
};

// Two or four utilities, each with the dictionary open, add a word at the same moment.
TEST_F(AddedWordIndexTest, EveryWordOfAddsAtOnceIsFoundThroughTheIndex)
{
    const std::vector<std::string> byName(4, Dictionary);
    const std::vector<std::string> byLinks = {Dictionary, Link, "liens/relais.dat", "absolu.dat"};
    const struct {
        const char* name;
        std::vector<std::string> names; // one an add, the name it goes through
    } cases[] = {
        {"TwoByName", {byName.begin(), byName.begin() + 2}},
        {"TwoByNameAndLink", {byLinks.begin(), byLinks.begin() + 2}},
        {"FourByName", byName},
        {"FourByNameAndLinks", byLinks},
    };
    for (const auto& c : cases) {
        for (const bool automaticIndex : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (automaticIndex ? ", automatic index" : ", no automatic index"));
            for (int round = 0; round < 20; ++round) {
                WriteDictionary();
                // Each child opens the dictionary before the adds are released.
                dictionary::TDictionaryFile dict;
                std::vector<TReleasedChild> adds;
                for (size_t i = 0; i < c.names.size(); ++i)
                    adds.push_back({[this, &dict, &c, i] {
                                        dictionary::TDictionaryError error;
                                        return dictionary::Initialize(Path(c.names[i]), dict, nullptr, false, error);
                                    },
                                    [&dict, i, automaticIndex] { return AddAsTheUtility(dict, AddedWords[i], automaticIndex); }});
                const std::vector<int> results = RunReleasedTogether(adds);
                std::vector<std::string> added;
                for (size_t i = 0; i < results.size(); ++i) {
                    ASSERT_TRUE(results[i] == Added || results[i] == NotAdded) << "round " << round << ": " << results[i];
                    if (results[i] == Added)
                        added.push_back(AddedWords[i]);
                }
                EXPECT_EQ(added.size(), c.names.size()) << "round " << round;
                for (const std::string& name : std::set<std::string>(c.names.begin(), c.names.end())) {
                    const std::set<std::string> found = WordsThroughTheIndex(name);
                    for (const std::string& word : added)
                        ASSERT_TRUE(found.count(word)) << "round " << round << ": " << word << " through " << name;
                }
            }
        }
    }
}

// Another program adds a word whenever a pass begins: without an end to the passes that start
// over, the index would never be put in place.
class TAddAtEveryPass : public platform::TProgress {
public:
    explicit TAddAtEveryPass(std::string dictionary) : dictionary_(std::move(dictionary)) {}
    void SetMinimum(int) override {}
    void SetMaximum(int) override
    {
        try {
            utility::AppendToFile(dictionary_, EntryOf("mot" + std::to_string(Attempts)));
            ++Added;
        } catch (const platform::EInOutError&) {
            // Refused while a pass holds the lock: not added.
        }
        ++Attempts;
    }
    void SetPosition(int) override {}
    int Minimum() const override { return 0; }
    void Repaint() override {}

    int Attempts = 0;
    int Added = 0;

private:
    std::string dictionary_;
};

TEST_F(AddedWordIndexTest, PassEndsThoughAddsKeepComing)
{
    WriteDictionary();
    const int result = RunWithDeadline(60, [this] {
        dictionary::TDictionaryFile dict;
        dictionary::TDictionaryError error;
        if (!dictionary::Initialize(Path(Dictionary), dict, nullptr, false, error))
            return 3;
        const int32_t before = dict.WordCount;
        TAddAtEveryPass progress(dict.FileName);
        if (!dictionary::Lexorim(dict, true, &progress, error))
            return 4;
        // Every word reported added is counted by the index put in place.
        return error.Extended == before + progress.Added && progress.Added > 0 ? 0 : 5;
    });
    EXPECT_EQ(result, 0) << (result == PassedTheDeadline ? "the pass never ended" : "");
}

// The order that loses a word, made certain: a pass reads the dictionary after its own add, and
// stands there while another add, by the same name or through a link, and its pass are done;
// only then does it go on to put its index in place.
TEST_F(AddedWordIndexTest, PassThatReadTheDictionaryBeforeAnotherAddCountsThatAdd)
{
    for (const char* otherName : {Dictionary, Link}) {
        SCOPED_TRACE(otherName);
        WriteDictionary();
        dictionary::TDictionaryFile other;
        dictionary::TDictionaryError error;
        ASSERT_TRUE(dictionary::Initialize(Path(otherName), other, nullptr, false, error));
        const int readUpTo = static_cast<int>(AnimalsDictionary.size() + EntryOf(AddedWords[0]).size());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(60);
            dictionary::TDictionaryFile dict;
            if (!dictionary::Initialize(Path(Dictionary), dict, nullptr, false, error))
                ::_exit(NotOpened);
            TStopAtPosition standsAfterReading(readUpTo);
            ::_exit(AddAsTheUtility(dict, AddedWords[0], true, &standsAfterReading));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        const bool stood = WIFSTOPPED(status);
        if (stood) {
            EXPECT_EQ(AddAsTheUtility(other, AddedWords[1], true), Added);
        }
        ::kill(child, SIGCONT);
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(stood);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Added);
        for (const char* name : {Dictionary, Link}) {
            const std::set<std::string> found = WordsThroughTheIndex(name);
            EXPECT_TRUE(found.count(AddedWords[0]) && found.count(AddedWords[1])) << "through " << name;
        }
    }
}

// Whichever name opened the dictionary and built its index, and whichever name an add goes
// through, the next opening by any name finds the word; no index is made beside a link. The
// index is dated a little after the add, as one built a moment before it within the same
// 2-second step passes for current.
TEST_F(AddedWordIndexTest, AddThroughALinkLeavesTheIndexOfTheFileItNamesStale)
{
    for (const char* opened : {Dictionary, Link}) {
        for (const char* addedThrough : {Dictionary, Link}) {
            for (const char* openedAgain : {Dictionary, Link}) {
                SCOPED_TRACE(std::string(opened) + ", " + addedThrough + ", " + openedAgain);
                WriteDictionary();
                dictionary::TDictionaryFile dict;
                dictionary::TDictionaryError error;
                ASSERT_TRUE(dictionary::Initialize(Path(opened), dict, nullptr, false, error));
                const time_t later = std::time(nullptr) + 10;
                const utimbuf times{later, later};
                ASSERT_EQ(::utime(platform::NativePath(dict.IndexFileName).c_str(), &times), 0);
                utility::AppendToFile(Path(addedThrough), EntryOf(AddedWords[0]));
                EXPECT_TRUE(WordsThroughTheIndex(openedAgain).count(AddedWords[0]));
                EXPECT_FALSE(platform::FileExists(Path("liens/lien.ndx")));
            }
        }
    }
}

// A disk with no room left: the change is refused, and the next opening, on the same full
// disk, still finds every word through the index it had.
TEST_F(AddedWordIndexTest, RefusedChangeLeavesTheIndexAsItWas)
{
    const std::string changed = AnimalsDictionary + EntryOf(AddedWords[0]);
    const struct {
        const char* name;
        std::function<void(const std::string&)> change;
    } cases[] = {
        {"Add", [](const std::string& file) { utility::AppendToFile(file, EntryOf(AddedWords[0])); }},
        {"RawSave", [&](const std::string& file) { utility::ReplaceFileContent(file, changed); }},
    };
    for (const auto& c : cases) {
        for (const char* name : {Dictionary, Link}) {
            SCOPED_TRACE(std::string(c.name) + " through " + name);
            WriteDictionary();
            ASSERT_EQ(WordsThroughTheIndex(name).size(), 3u);
            const std::string index = Read("dicts/mots.ndx");
            struct stat before {};
            ASSERT_EQ(::stat(Native("dicts/mots.ndx").c_str(), &before), 0);
            // Less room than the smallest index takes.
            const int result = RunUnderFileSizeLimit(16, [&] {
                platform::IgnoreFileSizeSignal();
                try {
                    c.change(Path(name));
                    return 1; // reported as written
                } catch (const platform::EInOutError&) {
                }
                return WordsThroughTheIndex(name).size() == 3 ? 0 : 2;
            });
            EXPECT_EQ(result, 0);
            EXPECT_EQ(Read(Dictionary), AnimalsDictionary);
            EXPECT_EQ(Read("dicts/mots.ndx"), index);
            struct stat after {};
            ASSERT_EQ(::stat(Native("dicts/mots.ndx").c_str(), &after), 0);
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
    }
}

// A disk with room for the entry but not for a new copy of the dictionary: the add is refused as
// on a full disk, rather than written in place, where the index pass that follows would find no
// room for its new index either and lose the one the dictionary had.
TEST_F(AddedWordIndexTest, AddWithNoRoomForTheNewCopyIsRefusedAndLeavesTheIndex)
{
    ASSERT_EQ(::mkdir(Native("disque").c_str(), 0755), 0);
    // Four entries a page, in forty entries: ten pages, and the index one.
    const long page = ::sysconf(_SC_PAGESIZE);
    std::string words;
    for (int i = 10; i < 50; ++i)
        words += "mot" + std::to_string(i) + "\r\n  [" + std::string(static_cast<size_t>(page / 4 - 14), 'x') + "]\r\n";
    const std::string room = "size=" + std::to_string(16 * page);
    // Exit codes: what went otherwise.
    enum { Kept, NoMount, NoIndex, ReportedAdded, DictionaryChanged, IndexChanged, WordsLost };
    std::string why;
    const std::optional<int> result = InPrivateMountNamespace(
        [&] {
            // Sixteen pages: no room for a second copy of the dictionary, room for an entry.
            if (::mount("garvo-test", Native("disque").c_str(), "tmpfs", 0, room.c_str()) != 0)
                return static_cast<int>(NoMount);
            Write("disque/mots.dat", words);
            if (WordsThroughTheIndex("disque/mots.dat").size() != 40)
                return static_cast<int>(NoIndex);
            const std::string index = Read("disque/mots.ndx");
            struct stat before {};
            ::stat(Native("disque/mots.ndx").c_str(), &before);
            try {
                utility::AppendToFile(Path("disque/mots.dat"), EntryOf(AddedWords[0]));
                return static_cast<int>(ReportedAdded);
            } catch (const platform::EInOutError&) {
            }
            struct stat after {};
            ::stat(Native("disque/mots.ndx").c_str(), &after);
            if (Read("disque/mots.dat") != words)
                return static_cast<int>(DictionaryChanged);
            if (Read("disque/mots.ndx") != index || after.st_mtim.tv_sec != before.st_mtim.tv_sec
                || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
                return static_cast<int>(IndexChanged);
            return static_cast<int>(WordsThroughTheIndex("disque/mots.dat").size() == 40 ? Kept : WordsLost);
        },
        why);
    if (!result)
        GTEST_SKIP() << why;
    EXPECT_EQ(*result, Kept);
}

} // namespace
