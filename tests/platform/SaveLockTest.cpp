#include "platform/SaveLock.h"

#include "platform/FileSystem.h"
#include "platform/TestFolder.h"
#include "tests/support/LinkChain.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Whether the lock file Name of Folder is there and held.
bool LockHeld(const TTestFolder& folder, const std::string& name)
{
    const int file = ::open(NativePath(folder.Path(name)).c_str(), O_RDONLY);
    if (file < 0)
        return false;
    const bool held = ::flock(file, LOCK_EX | LOCK_NB) != 0;
    ::close(file);
    return held;
}

// Links that never end, or more than the system follows, name no file: the lock is refused for
// that reason, which the save then gives, never as a lock another holds.
TEST(SaveLockTest, LinksThatNameNoFileRefuseTheLockAsNoPlainFile)
{
    TTestFolder folder;
    folder.WriteRaw("reel.dat", "a[x]");
    std::filesystem::create_symlink("boucle.dat", NativePath(folder.Path("boucle.dat")));
    MakeLinkChain(NativePath(folder.Path("chaine.dat")), "reel.dat", 41);
    for (const char* name : {"boucle.dat", "chaine.dat"}) {
        SCOPED_TRACE(name);
        const TSaveLock lock(NativePath(folder.Path(name)));
        EXPECT_TRUE(lock.Refused());
        EXPECT_EQ(lock.Fault(), TFileFault::NotPlainFile);
    }
}

// A save through a symbolic link replaces the file the link names, so it takes that file's
// lock: the one a save by the file's own name takes. Never one beside the link.
TEST(SaveLockTest, LinkTakesTheLockOfTheFileItNames)
{
    const struct {
        const char* name;
        const char* saved; // the name the save is given
        const char* lock;  // the lock beside the file that is replaced
    } cases[] = {
        {"InTheSameFolder", "reel-ici.dat", ".reel.dat.lock"},
        {"RelativeIntoAnotherFolder", "liens/relatif.dat", "donnees/.reel.dat.lock"},
        {"AbsoluteIntoAnotherFolder", "absolu.dat", "donnees/.reel.dat.lock"},
        {"ToALink", "liens/relais.dat", "donnees/.reel.dat.lock"},
        {"ToNothing", "vers-rien.dat", "donnees/.absent.dat.lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTestFolder folder;
        ASSERT_TRUE(folder.MakeFolder("liens") && folder.MakeFolder("donnees"));
        folder.WriteRaw("reel.dat", "a[x]");
        folder.WriteRaw("donnees/reel.dat", "a[x]");
        ASSERT_TRUE(folder.MakeLink("reel-ici.dat", "reel.dat"));
        ASSERT_TRUE(folder.MakeLink("liens/relatif.dat", "../donnees/reel.dat"));
        ASSERT_TRUE(folder.MakeLink("absolu.dat", folder.Path("donnees/reel.dat")));
        ASSERT_TRUE(folder.MakeLink("liens/relais.dat", "relatif.dat"));
        ASSERT_TRUE(folder.MakeLink("vers-rien.dat", "donnees/absent.dat"));
        {
            const TSaveLock lock(NativePath(folder.Path(c.saved)));
            ASSERT_FALSE(lock.Refused());
            EXPECT_TRUE(LockHeld(folder, c.lock));
        }
        EXPECT_FALSE(LockHeld(folder, c.lock)) << "released with the object";
        EXPECT_FALSE(FileExists(ExtractFilePath(folder.Path(c.saved)) + "." + ExtractFileName(c.saved) + ".lock"));
    }
}

// The lock file opens for every user who may write the file, whatever the umask of the one who
// made it, so that all of them take the same lock; a private one that an older save left is
// opened up by its owner's next save.
TEST(SaveLockTest, LockFileOpensForEveryUserWhoMayWriteTheFile)
{
    const struct {
        const char* name;
        std::optional<mode_t> file;   // the saved file's permissions; none: not made yet
        std::optional<mode_t> before; // a lock file there before, of this user
        mode_t lock;
    } cases[] = {
        {"ForAFileOfTheGroup", 0664, std::nullopt, 0664},
        {"ForAFileOfAll", 0666, std::nullopt, 0666},
        {"ForAPrivateFile", 0600, std::nullopt, 0600},
        {"ForAFileNotMadeYet", std::nullopt, std::nullopt, 0664},
        {"MadePrivateBefore", 0664, 0600, 0664},
    };
    const mode_t umask = ::umask(077);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTestFolder folder;
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0775), 0);
        const std::string saved = folder.Path("reel.dat");
        const std::string lock = folder.Path(".reel.dat.lock");
        if (c.file) {
            folder.WriteRaw("reel.dat", "a[x]");
            ASSERT_EQ(::chmod(saved.c_str(), *c.file), 0);
        }
        if (c.before) {
            folder.WriteRaw(".reel.dat.lock", "");
            ASSERT_EQ(::chmod(lock.c_str(), *c.before), 0);
        }
        {
            const TSaveLock taken(saved);
            ASSERT_FALSE(taken.Refused());
        }
        struct stat info {};
        ASSERT_EQ(::stat(lock.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.lock);
    }
    ::umask(umask);
}

// A lock name that another user of a shared folder linked to a file of this user: the save opens
// up no permission of that file (its private key, its settings).
TEST(SaveLockTest, LockNameLinkedToAnotherFileLeavesItsPermissions)
{
    const struct {
        const char* name;
        int (*link)(const char* target, const char* name);
    } cases[] = {
        {"HardLink", ::link},
        {"SymbolicLink", ::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTestFolder folder;
        folder.WriteRaw("reel.dat", "a[x]");
        folder.WriteRaw("prive.txt", "secret");
        const std::string secret = folder.Path("prive.txt");
        ASSERT_EQ(::chmod(folder.Path("reel.dat").c_str(), 0666), 0);
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        ASSERT_EQ(c.link(secret.c_str(), folder.Path(".reel.dat.lock").c_str()), 0);
        {
            const TSaveLock taken(folder.Path("reel.dat"));
            EXPECT_FALSE(taken.Refused());
        }
        struct stat info {};
        ASSERT_EQ(::stat(secret.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600);
    }
}

// The file itself linked at its lock's name (by hand, or by another user of a shared folder to
// stop its saves): the lock is taken at once on the file, and never waits for itself.
TEST(SaveLockTest, FileLinkedAtItsLockNameIsLockedAtOnce)
{
    const TTestFolder folder;
    folder.WriteRaw("reel.dat", "a[x]");
    ASSERT_EQ(::link(folder.Path("reel.dat").c_str(), folder.Path(".reel.dat.lock").c_str()), 0);
    const TSaveLock taken(folder.Path("reel.dat"));
    EXPECT_FALSE(taken.Refused());
    EXPECT_TRUE(LockHeld(folder, "reel.dat"));
}

} // namespace
