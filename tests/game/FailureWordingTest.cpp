// A file the game cannot read is said in the language of its interface, naming the file and
// why, in the words the utility uses too: the texts come from the bundled language files.
#include "TfrmMainTest.h"

#include "common/BundledData.h"
#include "game/TfrmSelectLanguage.h"
#include "tests/support/UnreadableFiles.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

using namespace game;

namespace {

// What a box says, "%" standing for the file's path.
std::string Worded(std::string text, const std::string& path)
{
    // Only the first '%' is replaced, and each expected text holds exactly one: with the path
    // "/t/Refus.dat", "Unable to read %\r\nAccess denied." becomes "Unable to read
    // /t/Refus.dat\r\nAccess denied."
    return text.replace(text.find('%'), 1, path);
}

// One row of the parameterised test: how the file is made unreadable, which file the box must
// name, the language set in the settings, and the box's expected text.
struct TGameWordingCase {
    const char* Name;
    TUnreadableKind Kind;
    // The box names the dictionary's path with this extension put in place by ChangeFileExt:
    // ".dat" names Refus.dat itself, and ".htm" names Refus.htm for the description case.
    const char* NamedExtension;
    const char* Language; // a language folder of the bundled standard theme
    const char* Text;     // "%": the path of the file named
};

// Lets gtest show a failing case by its Name instead of dumping the struct's bytes.
void PrintTo(const TGameWordingCase& wording, std::ostream* out)
{
    *out << wording.Name;
}

class GameFailureWordingTest : public TMainWindowTest, public ::testing::WithParamInterface<TGameWordingCase> {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // Links the bundled Themes folder into the test folder so the game finds the shipped
        // language files there; the assertion stops the test if the link cannot be made, because
        // without it no language file would be found.
        ASSERT_EQ(::symlink((BundledDataFolder() / "Themes").c_str(), platform::NativePath(Path("Themes")).c_str()), 0);
    }
};

TEST_P(GameFailureWordingTest, SaysWhatWhereAndWhyInTheInterfaceLanguage)
{
    const TGameWordingCase& wording = GetParam();
    const TPermissionBitsApply permissionBits;
    // The NoPermission cases depend on permission bits being obeyed; a root process that keeps its
    // capabilities could read the file anyway, so the case is skipped instead of failing.
    if (wording.Kind == TUnreadableKind::NoPermission && !permissionBits.Effective())
        GTEST_SKIP() << "this root process cannot leave its capabilities";
    // Chooses the Standard theme and the case's language folder, with the CR LF line ends the
    // game's ini files use.
    Write("garvo.ini", std::string("[Theme]\r\nName=Standard\r\nLanguage=") + wording.Language + "\r\n");
    const std::string refused = Path("Refus.dat");
    MakeUnreadableDictionary(refused, wording.Kind);

    // The /d= option makes the start-up read the unreadable dictionary, which brings up the box.
    Start({"/d=" + refused});

    // ASSERT rather than EXPECT, so the next line never indexes an empty list.
    ASSERT_EQ(Dialogs->ErrorBoxes.size(), 1u);
    EXPECT_EQ(Dialogs->ErrorBoxes[0], Worded(wording.Text, platform::ChangeFileExt(refused, wording.NamedExtension)));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, GameFailureWordingTest,
    ::testing::Values(
        TGameWordingCase{"PipeFrench", TUnreadableKind::Pipe, ".dat", "Francais",
                         "Impossible de lire %\r\nCe n'est pas un fichier ordinaire."},
        TGameWordingCase{"PipeEnglish", TUnreadableKind::Pipe, ".dat", "English",
                         "Unable to read %\r\nIt is not a plain file."},
        TGameWordingCase{"NoPermissionFrench", TUnreadableKind::NoPermission, ".dat", "Francais",
                         "Impossible de lire %\r\nAcc\xE8s refus\xE9."},
        TGameWordingCase{"NoPermissionEnglish", TUnreadableKind::NoPermission, ".dat", "English",
                         "Unable to read %\r\nAccess denied."},
        TGameWordingCase{"TooLargeFrench", TUnreadableKind::TooLarge, ".dat", "Francais",
                         "Impossible de lire %\r\nLe fichier est trop volumineux."},
        TGameWordingCase{"TooLargeEnglish", TUnreadableKind::TooLarge, ".dat", "English",
                         "Unable to read %\r\nThe file is too large."},
        TGameWordingCase{"DescriptionFrench", TUnreadableKind::DescriptionPipe, ".htm", "Francais",
                         "Impossible de lire %\r\nCe n'est pas un fichier ordinaire."},
        TGameWordingCase{"DescriptionEnglish", TUnreadableKind::DescriptionPipe, ".htm", "English",
                         "Unable to read %\r\nIt is not a plain file."}),
    [](const ::testing::TestParamInfo<TGameWordingCase>& info) { return std::string(info.param.Name); });

// An English language file of an earlier version, which holds no failure texts, still says a
// failure in English: the texts it lacks follow its language code, as the engine's messages do.
TEST_F(TMainWindowTest, LanguageFileWithoutFailureTextsSaysThemInItsOwnLanguage)
{
    std::filesystem::create_directories(platform::NativePath(Path("Themes/Standard/English")));
    // A language file holding only its code, 1, and none of the failure texts, kept in the test's
    // own Themes tree rather than the bundled one.
    Write("Themes/Standard/English/language.ini", "[Main]\r\nLanguage=1\r\n");
    Write("garvo.ini", "[Theme]\r\nName=Standard\r\nLanguage=English\r\n");
    const std::string refused = Path("Refus.dat");
    MakeUnreadableDictionary(refused, TUnreadableKind::Pipe);

    Start({"/d=" + refused});

    ASSERT_EQ(Dialogs->ErrorBoxes.size(), 1u);
    // For a Pipe the box names the .dat file itself, so the path is used unchanged.
    EXPECT_EQ(Dialogs->ErrorBoxes[0], Worded("Unable to read %\r\nIt is not a plain file.", refused));
}

// A pipe or a folder in the settings file's place: the language chosen cannot be kept, which is
// said in that language, and the game goes on.
struct TSettingsInTheWayCase {
    const char* Name;
    // True puts a directory at the settings path, false a named pipe; neither is a plain file.
    bool Folder;
    const char* Language;
    const char* Text;
};

void PrintTo(const TSettingsInTheWayCase& wording, std::ostream* out)
{
    *out << wording.Name;
}

// TGameTest rather than TMainWindowTest: only the language dialog is made here.
class SettingsInTheWayTest : public TGameTest, public ::testing::WithParamInterface<TSettingsInTheWayCase> {};

TEST_P(SettingsInTheWayTest, IsSaidInTheLanguageChosen)
{
    const TSettingsInTheWayCase& wording = GetParam();
    // Error boxes are recorded for the scope instead of shown, so the test can read them.
    platform::TScopedFakeDialogs dialogs;
    // The dialog lists the bundled language folders, which it finds through this link.
    ASSERT_EQ(::symlink((BundledDataFolder() / "Themes").c_str(), platform::NativePath(Path("Themes")).c_str()), 0);
    const std::string settings = platform::NativePath(SettingsFilePath);
    // The mode bits hardly matter; what counts is that the settings file cannot be written or read
    // as a plain file.
    ASSERT_EQ(wording.Folder ? ::mkdir(settings.c_str(), 0755) : ::mkfifo(settings.c_str(), 0644), 0);

    TfrmSelectLanguage window;
    // Exactly one exact match, so the click selects the language named by the case.
    const QList<QListWidgetItem*> items = window.lbLanguages->findItems(wording.Language, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // A zero timer fires only once exec has started its event loop; making the selection and
    // clicking before exec would find no modal loop to end.
    QTimer::singleShot(0, &window, [&] {
        window.lbLanguages->setCurrentItem(items.front());
        window.btnSelect->click();
    });
    // Accepted: failing to keep the choice does not cancel the dialog.
    EXPECT_EQ(window.exec(), QDialog::Accepted);

    ASSERT_EQ(dialogs->ErrorBoxes.size(), 1u);
    // The box names SettingsFilePath in the game's own form, not the NativePath used to make the
    // pipe or folder.
    EXPECT_EQ(dialogs->ErrorBoxes[0], Worded(wording.Text, SettingsFilePath));
}

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsInTheWayTest,
    ::testing::Values(TSettingsInTheWayCase{"PipeFrench", false, "Francais",
                                            "Impossible de lire %\r\nCe n'est pas un fichier ordinaire."},
                      TSettingsInTheWayCase{"PipeEnglish", false, "English", "Unable to read %\r\nIt is not a plain file."},
                      TSettingsInTheWayCase{"FolderFrench", true, "Francais",
                                            "Impossible de lire %\r\nCe n'est pas un fichier ordinaire."},
                      TSettingsInTheWayCase{"FolderEnglish", true, "English",
                                            "Unable to read %\r\nIt is not a plain file."}),
    [](const ::testing::TestParamInfo<TSettingsInTheWayCase>& info) { return std::string(info.param.Name); });

} // namespace
