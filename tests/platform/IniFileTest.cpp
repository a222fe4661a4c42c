/*
 * Tests TIniFile against real files. It covers how lines, sections, keys, quotes and numbers are
 * read, and where writes put new keys and sections. Changes stay in the object until UpdateFile,
 * which applies them in one write to the file as it is at that moment. It also covers saves
 * against read-only files, closed or sticky folders, FIFOs, locks held elsewhere, killed saves and
 * two processes saving at once. The fixture keeps one object on test.ini in a fresh folder. Given
 * rewrites the file and replaces the object. Helpers fork processes to act as other users or to
 * release two saves together.
 */
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/TestFolder.h"
#include "tests/support/Deadline.h"
#include "tests/support/KilledAtRename.h"
#include "tests/support/OtherUsers.h"
#include "tests/support/SaveWatch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    TTestFolder folder;
    // Members are built in declaration order, so folder must precede path and path must precede
    // ini; reordering them would build the path from an unbuilt folder.
    std::string path = folder.Path("test.ini");
    TIniFile ini {path};

    // The file as it stands, and an object that has read it: an object reads its file once.
    void Given(const std::string& content)
    {
        folder.WriteRaw("test.ini", content);
        // The old object read the file when it was built and would not see the new content, so a
        // new one replaces it.
        ini = TIniFile(path);
    }
    std::string Content() const { return folder.ReadRaw("test.ini"); }
};

// Names match without regard to case, while values are trimmed, with one pair of outer quotes
// removed. Some lines are not read as keys: lines before any header, lines starting with ';', and
// lines without '='. A header's name runs from the '[' to the last ']', inner spaces kept. Of
// duplicate sections or keys, the first is read.
TEST_F(IniFileTest, ReadsNamesWithoutCaseAndValuesTrimmed)
{
    Given("Orphan=before any section\r\n"
          "; Comment=not a key\r\n"
          "[General]\r\n"
          "  Name  =  Alice  \r\n"
          "Empty=\r\n"
          "Quoted=\"  spaced  \"\r\n"
          "HalfQuoted=\"abc\r\n"
          "Dup=first\n" // LF alone ends a line too
          "Dup=second\r\n"
          "No equals sign here\r\n"
          "[ Spaced Section ]\r\n"
          "Key=v\r\n"
          "[\xc9t\xe9]\r\n"
          "Cl\xe9=accented\r\n"
          "[general]\r\n"
          "Name=Bob\r\n"
          "OnlyLater=1\r\n"
          "[Scores.mots]x]\r\n"
          "Name1=Z");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"General", "Name", "Alice"},
        {"GENERAL", "name", "Alice"},         // the first of two equal sections wins
        {"general", "OnlyLater", "default"},  // and hides the later one
        {"General", "Empty", ""},             // an empty value is not the default
        {"General", "Missing", "default"},
        {"Missing", "Name", "default"},
        {"General", "Quoted", "  spaced  "},  // one pair of quotes goes, the rest is the value
        {"General", "HalfQuoted", "\"abc"},
        {"General", "Dup", "first"},
        {"General", "No equals sign here", "default"},
        {"General", "; Comment", "default"},
        {"", "Orphan", "default"},
        {" Spaced Section ", "Key", "v"},
        {"\xc9T\xc9", "CL\xc9", "accented"},     // Windows-1252 letter pairs
        {"Scores.mots]x", "name1", "Z"},         // a "]" inside a section name
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
}

TEST_F(IniFileTest, CutsLongValuesTo2047Characters)
{
    // The boundary case: a value of exactly 2047 characters comes back whole, while 3000 come back
    // as the first 2047.
    const std::string exact(2047, 'x');
    Given("[S]\r\nLong=" + std::string(3000, 'a') + "\r\nExact=" + exact + "\r\n");
    EXPECT_EQ(ini.ReadString("S", "Long", ""), std::string(2047, 'a'));
    EXPECT_EQ(ini.ReadString("S", "Exact", ""), exact);
}

// Decimal may carry a sign; hexadecimal follows 0x, 0X or '$', and a sign may precede '$'.
// Hexadecimal fills 32 bits, so 0xFFFFFFFF reads as -1. Outer quotes are dropped. The default
// comes back for decimal beyond the 32-bit range, hex beyond 32 bits, trailing text, inner spaces,
// a double sign, a sign after 0x, or a fraction.
TEST_F(IniFileTest, ReadsIntegersInDecimalAndHexadecimal)
{
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"42", 42}, {"-13", -13}, {"+5", 5}, {"007", 7}, {"0x1F", 31}, {"0X1f", 31}, {"$FF", 255},
        {"0x80", 128}, {"0xFFFFFFFF", -1}, {"-$10", -16}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"\"9\"", 9},
        // No number: the default.
        {"2147483648", -99}, {"0x100000000", -99}, {"12abc", -99}, {"abc", -99}, {"", -99},
        {"0x", -99}, {"$", -99}, {"1 2", -99}, {"--1", -99}, {"0x-1", -99}, {"1.5", -99},
    };
    // Each case gets its own key, K0, K1 and so on, from its index, so one file holds them all.
    std::string content = "[N]\r\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        content += "K" + std::to_string(i) + "=" + cases[i].text + "\r\n";
    Given(content);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ini.ReadInteger("N", "K" + std::to_string(i), -99), cases[i].expected) << cases[i].text;
    EXPECT_EQ(ini.ReadInteger("N", "Missing", -99), -99);
}

// Any integer other than 0 reads as true and 0 as false. A value that is no integer, an empty one
// included, gives the default rather than false.
TEST_F(IniFileTest, ReadsBooleansAsIntegers)
{
    Given("[B]\r\nOne=1\r\nZero=0\r\nTwo=2\r\nMinus=-1\r\nWord=yes\r\nEmpty=\r\n");
    const struct {
        const char* key;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"One", false, true}, {"Zero", true, false}, {"Two", false, true}, {"Minus", false, true},
        {"Word", true, true}, {"Word", false, false}, {"Empty", true, true}, {"Missing", true, true},
        {"Missing", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadBool("B", c.key, c.defaultValue), c.expected) << c.key;
}

// Sections and keys are each listed once, in the spelling first seen. Keys of a later section with
// an equal name are not listed (D is missing), and a commented key does not exist. A section
// without keys still exists.
TEST_F(IniFileTest, ListsSectionsAndKeysOnce)
{
    Given("[One]\r\nA=1\r\nb=2\r\nB=3\r\n; c=4\r\n[Two]\r\n[ONE]\r\nD=5\r\n");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string> {"One", "Two"}));
    EXPECT_EQ(ini.ReadSection("one"), (std::vector<std::string> {"A", "b"}));
    EXPECT_TRUE(ini.ReadSection("Two").empty());
    EXPECT_TRUE(ini.SectionExists("two"));
    EXPECT_FALSE(ini.SectionExists("Three"));
    EXPECT_TRUE(ini.ValueExists("ONE", "B"));
    EXPECT_FALSE(ini.ValueExists("One", "c"));
}

// A file that does not exist reads as empty, without error.
TEST_F(IniFileTest, MissingFileReadsAsDefaults)
{
    EXPECT_EQ(ini.ReadString("S", "K", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("S", "K", 3), 3);
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_FALSE(ini.SectionExists("S"));
}

// Only the changed line is rewritten. The key keeps its own spelling and the spaces around its
// name and '=', while the new value is written bare, its old quotes dropped.
TEST_F(IniFileTest, WriteChangesOnlyItsLine)
{
    const std::string before = "; settings\r\n"
                               "\r\n"
                               "[General]\r\n"
                               "  Level = 2\r\n"
                               "Name=\"Al\"\r\n"
                               "\r\n"
                               "[Theme]\r\n"
                               "Name=Standard\r\n";
    const struct {
        const char* section;
        const char* key;
        const char* value;
        const char* changedLine;
        const char* newLine;
    } cases[] = {
        {"general", "LEVEL", "3", "  Level = 2", "  Level = 3"},
        {"General", "Name", "Bob", "Name=\"Al\"", "Name=Bob"},
        {"Theme", "name", "", "Name=Standard", "Name="},
    };
    for (const auto& c : cases) {
        Given(before);
        ini.WriteString(c.section, c.key, c.value);
        ini.UpdateFile();
        std::string expected = before;
        // The expected text is the old one with only that line swapped, so any other changed byte
        // fails the test.
        expected.replace(expected.find(c.changedLine), std::string(c.changedLine).size(), c.newLine);
        EXPECT_EQ(Content(), expected) << c.key;
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.value);
    }
}

// A new key goes after the last non-blank line of the first matching section, a comment included,
// and before trailing blank or space-only lines. A missing final line end is added first. A new
// section goes at the end of the file. The key's name is trimmed (' New ' becomes 'New'), and the
// saved file uses CR LF throughout.
TEST_F(IniFileTest, PlacesNewKeysAndSections)
{
    const struct {
        const char* name;
        std::string before;
        const char* section;
        std::string after;
    } cases[] = {
        {"end of its section, before its blank lines", "[A]\r\nx=1\r\n\r\n  \r\n[B]\r\ny=2\r\n", "a",
         "[A]\r\nx=1\r\nNew=v\r\n\r\n  \r\n[B]\r\ny=2\r\n"},
        {"after a comment ending the section", "[A]\r\nx=1\r\n; note\r\n[B]\r\n", "A",
         "[A]\r\nx=1\r\n; note\r\nNew=v\r\n[B]\r\n"},
        {"empty section", "[A]\r\n\r\n[B]\r\n", "A", "[A]\r\nNew=v\r\n\r\n[B]\r\n"},
        {"last section without a final line end", "[A]\r\n[B]\r\ny=2", "B", "[A]\r\n[B]\r\ny=2\r\nNew=v\r\n"},
        {"new section at the end of the file", "[A]\r\nx=1\r\n\r\n", "C", "[A]\r\nx=1\r\n\r\n[C]\r\nNew=v\r\n"},
        {"LF line ends become CR LF", "[A]\nx=1\n", "A", "[A]\r\nx=1\r\nNew=v\r\n"},
        {"into the first of two equal sections", "[A]\r\n[a]\r\n", "A", "[A]\r\nNew=v\r\n[a]\r\n"},
    };
    for (const auto& c : cases) {
        Given(c.before);
        ini.WriteString(c.section, " New ", "v");
        ini.UpdateFile();
        EXPECT_EQ(Content(), c.after) << c.name;
    }
}

TEST_F(IniFileTest, WriteCreatesMissingFile)
{
    ini.WriteString("General", "Create", "Ok");
    ini.WriteInteger("General", "Left", -5);
    ini.WriteBool("General", "Sound", true);
    ini.WriteBool("General", "Timed", false);
    ini.UpdateFile();
    // The missing file is made with one section holding the writes in the order made, booleans as
    // 1 and 0.
    EXPECT_EQ(Content(), "[General]\r\nCreate=Ok\r\nLeft=-5\r\nSound=1\r\nTimed=0\r\n");
    EXPECT_EQ(ini.ReadInteger("General", "Left", 0), -5);
}

// Each written value and section name is cut at its first line break. Text after a break can
// therefore never become a line, and no [General] section appears.
TEST_F(IniFileTest, LineBreaksCannotAddLines)
{
    Given("[Players]\r\nName=A\r\n");
    ini.WriteString("Players", "Name", "Bob\r\n[General]\r\nLevel=3");
    ini.WriteString("Players\n[General]", "Other", "x\ny");
    ini.UpdateFile();
    EXPECT_EQ(Content(), "[Players]\r\nName=Bob\r\nOther=x\r\n");
    EXPECT_FALSE(ini.SectionExists("General"));
}

// The cases expect WriteString and DeleteKey themselves to throw on an unwritable target: a
// missing folder, a path naming a folder, or a read-only file. They do not wait for UpdateFile.
TEST_F(IniFileTest, FailedWriteThrowsAndKeepsTheFile)
{
    TIniFile nowhere(folder.Path("missing/test.ini"));
    EXPECT_THROW(nowhere.WriteString("S", "K", "v"), EInOutError);

    TIniFile intoFolder(folder.Path());
    EXPECT_THROW(intoFolder.WriteString("S", "K", "v"), EInOutError);

    const std::string before = "[S]\r\nK=old\r\n";
    Given(before);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_THROW(ini.WriteString("S", "K", "new"), EInOutError);
    EXPECT_THROW(ini.DeleteKey("S", "K"), EInOutError);
    EXPECT_EQ(Content(), before);
    // Writing back the value already read must not throw on the 0444 file, since nothing changes.
    ini.WriteString("S", "K", "old"); // no change, nothing to write
}

TEST_F(IniFileTest, ChangesReachTheFileAtOnceOnUpdate)
{
    const std::string before = "[S]\r\nA=1\r\n";
    Given(before);
    // TFileWrites counts how often test.ini is written, which shows that several changes reach the
    // file in one write.
    TFileWrites writes(folder.Path(), "test.ini");
    ini.WriteString("S", "A", "2");
    ini.WriteInteger("S", "B", 3);
    ini.WriteBool("T", "C", true);
    // Deleting a key written earlier in the same object leaves neither its old nor its new value
    // in the save.
    ini.DeleteKey("S", "A");
    EXPECT_EQ(Content(), before) << "nothing is written before the update";
    EXPECT_EQ(ini.ReadInteger("S", "B", 0), 3) << "the object reads its own changes";
    ini.UpdateFile();
    EXPECT_EQ(Content(), "[S]\r\nB=3\r\n[T]\r\nC=1\r\n");
    EXPECT_EQ(writes.Count(), 1);
    // A second update with nothing pending, and a write of the value already there, must not touch
    // the file.
    ini.UpdateFile();
    ini.WriteString("S", "B", "3");
    ini.UpdateFile();
    EXPECT_EQ(writes.Count(), 1) << "no change, nothing written";
}

// Changes are dropped with an object that is destroyed before UpdateFile, EraseSection included.
TEST_F(IniFileTest, ChangesNeverUpdatedAreDropped)
{
    const std::string before = "[S]\r\nA=1\r\n";
    Given(before);
    {
        TIniFile cutShort(path);
        cutShort.WriteString("S", "A", "2");
        cutShort.EraseSection("S");
    }
    EXPECT_EQ(Content(), before);
}

// A failed UpdateFile keeps its changes pending, so a plain retry writes them once the file is
// writable again.
TEST_F(IniFileTest, FailedUpdateKeepsTheChangesPending)
{
    Given("[S]\r\nA=1\r\n");
    ini.WriteString("S", "A", "2");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_THROW(ini.UpdateFile(), EInOutError);
    EXPECT_EQ(Content(), "[S]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ini.UpdateFile();
    EXPECT_EQ(Content(), "[S]\r\nA=2\r\n");
}

// After each saved change, every read on the object must match a fresh object reading the file, so
// the object's view and the written text never part. The changes aim at duplicate sections and
// keys, a key that reads as a header, and a section named with '='.
TEST_F(IniFileTest, ReadsAfterChangesMatchTheFileWritten)
{
    Given("; top\r\nk=orphan\r\n[A]\r\nk=1\r\nK=2\r\nx=3\r\n\r\n[b]\r\ny=4\r\n[a]\r\nk=5\r\nz=6\r\n");
    const std::function<void(TIniFile&)> changes[] = {
        [](TIniFile& f) { f.WriteString("a", "New", "7"); },      // into the first [A], before its blank line
        [](TIniFile& f) { f.WriteString("A", "K", "8"); },        // the first of two equal keys
        [](TIniFile& f) { f.WriteString("B", "[Odd", "9"); },     // a key name that reads as a header
        [](TIniFile& f) { f.WriteString("Odd=9", "w", "10"); },
        [](TIniFile& f) { f.DeleteKey("A", "k"); },               // both copies in the first [A]
        [](TIniFile& f) { f.WriteString("A", "k", "11"); },
        [](TIniFile& f) { f.EraseSection("A"); },                 // both sections of that name
        [](TIniFile& f) { f.WriteString("a", "z", "12"); },
        [](TIniFile& f) { f.WriteString("Fresh", "f", "13"); },
        [](TIniFile& f) { f.WriteString("fresh", "F", "14"); },
    };
    const std::vector<std::string> sections = {"", "A", "a", "B", "Odd=9", "Fresh", "none"};
    const std::vector<std::string> keys = {"k", "K", "x", "y", "z", "New", "[Odd", "w", "f", "none"};
    for (size_t step = 0; step < std::size(changes); ++step) {
        changes[step](ini);
        ini.UpdateFile();
        const TIniFile reread(path);
        EXPECT_EQ(ini.ReadSections(), reread.ReadSections()) << "after change " << step;
        for (const std::string& section : sections) {
            EXPECT_EQ(ini.SectionExists(section), reread.SectionExists(section)) << step << " " << section;
            EXPECT_EQ(ini.ReadSection(section), reread.ReadSection(section)) << step << " " << section;
            for (const std::string& key : keys)
                EXPECT_EQ(ini.ReadString(section, key, "?"), reread.ReadString(section, key, "?"))
                    << "after change " << step << ": " << section << "/" << key;
        }
    }
    // The key '[Odd' written into [b] makes the line '[Odd=9', which reads back as a header; 'w'
    // then went under it. EraseSection took both [A] and [a], so z went into a new [a] at the end.
    // 'F' changed the value of 'f' and kept its first spelling.
    EXPECT_EQ(Content(), "; top\r\nk=orphan\r\n[b]\r\ny=4\r\n[Odd=9\r\nw=10\r\n[a]\r\nz=12\r\n[Fresh]\r\nf=14\r\n");
}

// The save must leave the file at 0600, not at the mode a new file would get.
TEST_F(IniFileTest, WriteKeepsPermissions)
{
    Given("[S]\r\nK=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ini.WriteString("S", "K", "2");
    ini.UpdateFile();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Runs Write as a user whom permissions bind; root, whom they do not, hands it to "nobody".
bool WritesAsPlainUser(const std::function<void()>& write)
{
    const auto attempt = [&write] {
        try {
            write();
            return true;
        } catch (const EInOutError&) {
            return false;
        }
    };
    // A caller that is not root is already bound by permissions, so the write runs in this
    // process.
    if (::geteuid() != 0)
        return attempt();
    // Root forks, and the child changes group before user, since after setuid it may no longer
    // change its group. _exit ends the child without running the test framework's teardown.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && attempt() ? 0 : 1);
    int status = 0;
    // True only when the fork worked and the child exited normally with status 0.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(IniFileTest, WritableFileInClosedFolderIsWrittenInPlace)
{
    Given("[S]\r\nK=old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const std::string folderPath = folder.Path();
    // The folder takes no new file, so a save by rename cannot work and the 0666 file must be
    // rewritten in place. The folder is opened again afterwards so it can be removed.
    ASSERT_EQ(::chmod(folderPath.c_str(), 0555), 0);
    const bool written = WritesAsPlainUser([this] {
        ini.WriteString("S", "K", "new");
        ini.UpdateFile();
    });
    ::chmod(folderPath.c_str(), 0700);
    EXPECT_TRUE(written);
    EXPECT_EQ(Content(), "[S]\r\nK=new\r\n");
}

// DeleteKey removes every copy of the key in the first matching section only: k and K in [A], but
// not k in [a]. EraseSection removes each section of that name, from header to the next header,
// blank lines included.
TEST_F(IniFileTest, DeletesKeysAndSections)
{
    const std::string before = "; top\r\n[A]\r\nk=1\r\nK=2\r\nj=3\r\n\r\n[B]\r\n; b\r\nx=1\r\n[a]\r\nk=4\r\n";
    Given(before);
    ini.DeleteKey("a", "K");
    ini.UpdateFile();
    EXPECT_EQ(Content(), "; top\r\n[A]\r\nj=3\r\n\r\n[B]\r\n; b\r\nx=1\r\n[a]\r\nk=4\r\n");
    ini.EraseSection("B");
    ini.UpdateFile();
    EXPECT_EQ(Content(), "; top\r\n[A]\r\nj=3\r\n\r\n[a]\r\nk=4\r\n");
    ini.EraseSection("A");
    ini.UpdateFile();
    EXPECT_EQ(Content(), "; top\r\n");

    // On a file that does not exist, deleting keys or sections must not create it.
    TIniFile missing(folder.Path("none.ini"));
    missing.DeleteKey("A", "k");
    missing.EraseSection("A");
    EXPECT_FALSE(FileExists(missing.FileName()));
}

// UpdateFile re-reads the file and replays only this object's changes. The other save's B and [V]
// survive, and its E goes with this object's erase of [T]. The A deleted then written lands at the
// end of [S], and the new [U] follows [V].
TEST_F(IniFileTest, UpdateMakesOnlyItsOwnChangesToTheFileAsItNowIs)
{
    Given("[S]\r\nA=1\r\nB=2\r\n[T]\r\nC=3\r\n");
    ini.EraseSection("T");
    ini.DeleteKey("S", "A");
    ini.WriteString("S", "A", "own");
    ini.WriteString("U", "D", "4");
    {
        TIniFile other(path); // another program saves in between
        other.WriteString("S", "B", "theirs");
        other.WriteString("T", "E", "5");
        other.WriteString("V", "F", "6");
        other.UpdateFile();
    }
    ini.UpdateFile();
    EXPECT_EQ(Content(), "[S]\r\nB=theirs\r\nA=own\r\n[V]\r\nF=6\r\n[U]\r\nD=4\r\n");
    EXPECT_EQ(ini.ReadString("S", "B", ""), "theirs") << "the object reads the file it wrote";
}

// A process that reads Path, sets Section/Key to Value, tells Ready (a pipe), waits until Go (a
// pipe) is closed and saves: a program closing at the same moment as another. Ends 0 when the
// save went through.
pid_t SaveWhenReleased(const std::string& path, const std::string& section, const std::string& key,
                       const std::string& value, const int (&readyPipe)[2], const int (&goPipe)[2])
{
    // The parent returns the pid at once. The child never returns, and each of its paths ends in
    // _exit with 0, 1 or 2.
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    ::close(readyPipe[0]);
    ::close(goPipe[1]); // or Go would never close
    const int ready = readyPipe[1];
    const int go = goPipe[0];
    try {
        TIniFile own(path);
        own.WriteString(section, key, value);
        const char byte = 1;
        char released = 0;
        // The byte goes out after the object has read the file, so the parent knows this copy
        // holds the old content.
        if (::write(ready, &byte, 1) != 1)
            ::_exit(2);
        // read returns 0 once every write end of Go is closed, and an interrupted read is retried
        // so a signal cannot release the save early.
        while (::read(go, &released, 1) < 0 && errno == EINTR) {
        }
        own.UpdateFile();
    } catch (...) {
        ::_exit(1);
    }
    ::_exit(0);
}

// Each round starts two saves of different sections from the same read of the file. Both values
// must survive, together with every other line and the leading comment. Forty rounds give the race
// many chances to show.
TEST_F(IniFileTest, TwoProgramsSavingAtOnceKeepBothSaves)
{
    const std::string before = "; shared\r\n[General]\r\nLevel=2\r\n[Theme]\r\nName=Standard\r\n[Lexorim]\r\nAutoIndex=1\r\n";
    for (int round = 0; round < 40; ++round) {
        Given(before);
        int ready[2];
        int go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const std::string value = std::to_string(round);
        const pid_t game = SaveWhenReleased(path, "Theme", "Language", value, ready, go);
        const pid_t utility = SaveWhenReleased(path, "Lexorim", "Language", value, ready, go);
        ::close(ready[1]);
        ::close(go[0]);
        // Both have read the file before either saves; closing Go releases both at once.
        char bytes[2];
        // The parent has closed its own write end of Ready, so read gives 0 once both children are
        // gone, even if one never sent its byte. A failed read adds nothing and is tried again.
        size_t got = 0;
        for (ssize_t count = 0; got < 2 && (count = ::read(ready[0], bytes + got, 2 - got)) != 0;)
            got += count > 0 ? static_cast<size_t>(count) : 0;
        ::close(go[1]);
        ::close(ready[0]);
        for (const pid_t child : {game, utility}) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        // got is checked only after both children were waited for, so a missing byte cannot leave
        // a child behind.
        ASSERT_EQ(got, 2u);
        const TIniFile saved(path);
        ASSERT_EQ(saved.ReadString("Theme", "Language", "lost"), value) << "round " << round << ":\n" << Content();
        ASSERT_EQ(saved.ReadString("Lexorim", "Language", "lost"), value) << "round " << round << ":\n" << Content();
        EXPECT_EQ(saved.ReadInteger("General", "Level", 0), 2);
        EXPECT_EQ(saved.ReadString("Theme", "Name", ""), "Standard");
        EXPECT_EQ(saved.ReadInteger("Lexorim", "AutoIndex", 0), 1);
        EXPECT_EQ(Content().rfind("; shared\r\n", 0), 0u);
    }
    // The lock is its own file beside the settings, and saving leaves it empty.
    EXPECT_EQ(folder.ReadRaw(".test.ini.lock"), "") << "the lock holds no data";
}

// A FIFO or a folder where the settings file or its lock goes: a save never waits for ever on
// it. In place of the lock, the file itself is locked and the save goes through; in place of the
// file, nothing is read and nothing written over it.
TEST_F(IniFileTest, NoPlainFileInPlaceOfFileOrLockNeverBlocks)
{
    enum class TPut { Fifo, Folder };
    const struct {
        const char* name;
        const char* where;
        TPut put;
        int result; // 0 saved, 1 refused
    } cases[] = {
        {"FifoAsLock", ".test.ini.lock", TPut::Fifo, 0},
        {"FolderAsLock", ".test.ini.lock", TPut::Folder, 0},
        {"FifoAsFile", "test.ini", TPut::Fifo, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTestFolder place;
        const std::string target = place.Path(c.where);
        ASSERT_EQ(c.put == TPut::Fifo ? ::mkfifo(target.c_str(), 0644) : ::mkdir(target.c_str(), 0755), 0);
        const std::string file = place.Path("test.ini");
        // Each case must finish within 20 seconds. PassedTheDeadline marks a run that blocked,
        // which is reported as "blocked".
        const int result = RunWithDeadline(20, [&] {
            TIniFile settings(file);
            try {
                settings.WriteString("Section", "Key", "value");
                settings.UpdateFile();
            } catch (const EInOutError&) {
                return 1;
            }
            // A fresh object reads the file back. The result 2 means the save reported success but
            // the value is not there.
            return TIniFile(file).ReadString("Section", "Key", "") == "value" ? 0 : 2;
        });
        EXPECT_EQ(result, c.result) << (result == PassedTheDeadline ? "blocked" : "");
    }
}

// A lock that another holder keeps is waited for a few seconds, then the save fails and says so.
TEST_F(IniFileTest, LockHeldElsewhereFailsTheSaveInsteadOfWaiting)
{
    Given("[Section]\r\nKey=old\r\n");
    // The test holds an exclusive flock on the lock file's own descriptor, so the save finds the
    // lock taken for its whole run.
    const int holder = ::open(folder.Path(".test.ini.lock").c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // The save must give up and throw well within the 60-second deadline. The file must still hold
    // the old value afterwards.
    const int result = RunWithDeadline(60, [&] {
        TIniFile settings(path);
        settings.WriteString("Section", "Key", "new");
        try {
            settings.UpdateFile();
        } catch (const EInOutError&) {
            return 1;
        }
        return 0;
    });
    ::close(holder);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Content(), "[Section]\r\nKey=old\r\n");
}

// The names in the test folder.
std::set<std::string> NamesIn(const TTestFolder& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

// A save killed between naming its new file and renaming it over the settings file leaves that
// file; the next save removes it, but never the new file of a save still at work.
TEST_F(IniFileTest, NewFileLeftByAKilledSaveIsRemovedByTheNextSave)
{
    Given("[Section]\r\nKey=old\r\n");
    const int killed = RunInChildProcess(
        [] {
            // The child is killed at its next rename, so the save stops after making its new file
            // and before it replaces test.ini.
            KillAtNextRename();
            return true;
        },
        [this] {
            ini.WriteString("Section", "Key", "killed");
            ini.UpdateFile();
            return 0;
        });
    // -SIGKILL shows the child died by that signal rather than returning.
    ASSERT_EQ(killed, -SIGKILL);
    ASSERT_EQ(Content(), "[Section]\r\nKey=old\r\n");
    // Besides test.ini and its lock there must be a third name, the new file that the killed save
    // left.
    ASSERT_GT(NamesIn(folder).size(), 2u) << "the killed save left no file besides the settings and their lock";
    // Another program's save at work: its new file is held as long as it runs.
    const std::string working = ".test.ini.new-1-1";
    // This name follows the save's own pattern, and it is held under an exclusive flock. The sweep
    // must therefore take it as a save still running and leave it.
    const int held = ::open(folder.Path(working).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ini.WriteString("Section", "Key", "new");
    ini.UpdateFile();
    EXPECT_EQ(Content(), "[Section]\r\nKey=new\r\n");
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"test.ini", ".test.ini.lock", working}));
    ::close(held);
}

// The sweep takes only what a save's own naming makes (".NAME.new-" then two numbers): a file of
// the user's that merely begins the same, or the lock of a file named "NAME.new-1", stays.
TEST_F(IniFileTest, SaveRemovesNoFileThatOnlyBeginsAsANewFile)
{
    Given("[Section]\r\nKey=old\r\n");
    // Each name breaks the pattern: no numbers, a '.lock' or '.bak' ending, nothing after the
    // dash, or a second dash.
    const std::set<std::string> kept {".test.ini.new-notes", ".test.ini.new-1.lock", ".test.ini.new-1-2.bak",
        ".test.ini.new-", ".test.ini.new--1"};
    for (const std::string& name : kept)
        folder.WriteRaw(name, "mine");
    // This is the only name that fits the pattern of two numbers, so it is the only one the save
    // removes.
    folder.WriteRaw(".test.ini.new-12-3", "left by a killed save");
    ini.WriteString("Section", "Key", "new");
    ini.UpdateFile();
    EXPECT_EQ(Content(), "[Section]\r\nKey=new\r\n");
    std::set<std::string> expected = kept;
    expected.insert({"test.ini", ".test.ini.lock"});
    EXPECT_EQ(NamesIn(folder), expected);
}

// In a folder with the sticky bit no rename replaces another user's file: settings that this
// user may write are then written in place, as in a folder that takes no new file.
TEST_F(IniFileTest, SaveWritesAnotherUsersFileInAStickyFolderInPlace)
{
    if (!CanActAsOtherUsers())
        GTEST_SKIP() << "acting as other users needs root";
    // The mode 01777 lets every user make files in the folder but sets the sticky bit. The other
    // user may write the 0666 file but may not rename over it, so the save must write in place.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 01777), 0);
    Given("[Section]\r\nKey=old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const int saved = RunInChildProcess([] { return BecomeOtherUser(FirstOtherUser); },
        [this] {
            try {
                TIniFile settings(path);
                settings.WriteString("Section", "Key", "new");
                settings.UpdateFile();
            } catch (const EInOutError&) {
                return 1;
            }
            return 0;
        });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(Content(), "[Section]\r\nKey=new\r\n");
}

// A lock file that this user may not open (another user's, made by an older save with a private
// umask) is waited for, then the save fails as a failed write does: nothing written, and
// meanwhile never the settings file locked instead, which the other user's saves would not see.
TEST_F(IniFileTest, LockFileThatCannotBeOpenedFailsTheSave)
{
    if (!CanActAsOtherUsers())
        GTEST_SKIP() << "acting as other users needs root";
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    Given("[Section]\r\nKey=old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // The lock is made at 0600 and given to the first other user. The second user, who saves, can
    // neither open it nor make a new one.
    const int made = ::open(folder.Path(".test.ini.lock").c_str(), O_RDONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(made, 0);
    ASSERT_EQ(::fchown(made, FirstOtherUser, FirstOtherUser), 0);
    ::close(made);
    // Until the save ends, the settings file is watched for a lock that the save might take on it.
    const TWatchedSave save = SaveAsOtherUserWatchingForALock(SecondOtherUser, path, [this] {
        TIniFile settings(path);
        settings.WriteString("Section", "Key", "new");
        settings.UpdateFile();
    });
    // Result 1 means UpdateFile threw. FileLocked reports whether the settings file was locked at
    // any time during the save.
    EXPECT_EQ(save.Result, 1) << "failed as a failed write";
    EXPECT_FALSE(save.FileLocked);
    EXPECT_EQ(Content(), "[Section]\r\nKey=old\r\n");
}

} // namespace
