// Every file the utility cannot read or write is said in the interface's language, naming the
// file and why, in the words the game uses too; the window goes on.
#include "IndexFixture.h"

#include "platform/FileFailure.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/UnreadableFiles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sys/stat.h>

namespace {

// What a box says, "%" standing for the file's path where it names one.
std::string Worded(std::string text, const std::string& path)
{
    // Only the first '%' is replaced, so a text without one, like the two unencodable-text
    // messages, comes back unchanged; "Unable to read %\r\n..." with the path ".../animaux.dat"
    // becomes "Unable to read .../animaux.dat\r\n...".
    const size_t at = text.find('%');
    return at == std::string::npos ? text : text.replace(at, 1, path);
}

// Each instance gets one case from UnreadableCases, while TIndexTest supplies Path, Start, StartOn
// and the recorded dialogs_ that every check below reads.
class UtilityUnreadableDictionaryTest : public TIndexTest, public ::testing::WithParamInterface<TUnreadableCase> {};

// Given on the command line, a dictionary that cannot be read is said once; the window stays,
// with no dictionary, for another. A folder is no file, and nothing happens.
TEST_P(UtilityUnreadableDictionaryTest, IsSaidAndTheWindowStays)
{
    // Where permission bits are not in force for this process, a NoPermission file would still be
    // readable, so only that kind is skipped; every other kind runs whatever the bits do.
    const TPermissionBitsApply permissionBits;
    if (GetParam().Kind == TUnreadableKind::NoPermission && !permissionBits.Effective())
        GTEST_SKIP() << "this root process cannot leave its capabilities";
    const std::string refused = Path("refus.dat");
    MakeUnreadableDictionary(refused, GetParam().Kind);

    utility::TfrmIndex& window = Start({refused});

    EXPECT_TRUE(window.isVisible());
    // An empty NamedExtension marks a kind that must raise no box at all; otherwise exactly one
    // box is expected, naming refused with its extension changed to NamedExtension, so the path
    // named can differ from the one passed on the command line.
    if (*GetParam().NamedExtension == '\0') {
        EXPECT_TRUE(dialogs_->ErrorBoxes.empty());
    } else {
        ASSERT_EQ(dialogs_->ErrorBoxes.size(), 1u);
        // The expected text is built by the same FailureMessage with the French texts, and no
        // settings file chooses a language here, so this checks the action, path and fault
        // reported; the wording itself is checked in the suite below.
        EXPECT_EQ(dialogs_->ErrorBoxes[0],
                  platform::FailureMessage(platform::TFileAction::Read,
                                           platform::ChangeFileExt(refused, GetParam().NamedExtension),
                                           GetParam().Fault, platform::FrenchFailureTexts()));
    }
    // Whatever the kind, no dictionary is left initialized and the add box stays disabled.
    EXPECT_FALSE(window.CurrentDictionary.Initialized);
    EXPECT_FALSE(window.edtAddWord->isEnabled());
}

// Chosen in the open dialog, it is said once and leaves no dictionary open: the words of the one
// open before may not be added to a file that could not be read.
TEST_P(UtilityUnreadableDictionaryTest, ChosenInTheDialogLeavesNoDictionaryOpen)
{
    const TPermissionBitsApply permissionBits;
    if (GetParam().Kind == TUnreadableKind::NoPermission && !permissionBits.Effective())
        GTEST_SKIP() << "this root process cannot leave its capabilities";
    const std::string refused = Path("refus.dat");
    MakeUnreadableDictionary(refused, GetParam().Kind);
    // A readable dictionary is opened first, so there is an earlier one whose add controls are
    // enabled and must end up disabled.
    utility::TfrmIndex& window = StartOn("animaux.dat", AnimalsDictionary);
    ASSERT_TRUE(window.edtAddWord->isEnabled());

    // The recorded dialogs answer the next file request with this path, so the menu click opens it
    // without a real dialog.
    dialogs_->FileAnswers.push_back(refused);
    window.mnuFileOpenClick();

    // Same rule as on the command line: a kind with an empty NamedExtension is silent.
    const bool reported = *GetParam().NamedExtension != '\0';
    EXPECT_EQ(dialogs_->ErrorBoxes.size(), reported ? 1u : 0u);
    if (reported) {
        // The emptied FileName is required only when a box was raised; in the silent case the
        // earlier name is left unchecked.
        EXPECT_TRUE(window.CurrentDictionary.FileName.empty());
    }
    // Both add controls are disabled in every case, the silent one included, so no word can go to
    // a file that was never read.
    EXPECT_FALSE(window.edtAddWord->isEnabled());
    EXPECT_FALSE(window.btnAddWord->isEnabled());
}

// UnreadableCaseName turns each case into the instance's test name.
INSTANTIATE_TEST_SUITE_P(Kinds, UtilityUnreadableDictionaryTest, ::testing::ValuesIn(UnreadableCases),
                         UnreadableCaseName);

// Each value picks one branch of the switch in the test, that is, one path to a failure.
enum class TUtilityFailure { PipeDictionary, UnreadableDictionary, HugeDictionary, ReadOnlySettings, EditorFullDisk,
                             EditorUnencodable };

struct TUtilityWordingCase {
    const char* Name;
    TUtilityFailure Failure;
    // Written into the settings file as its Language value before the window starts.
    int32_t Language;
    const char* Text; // "%": the path of the file named, where there is one
};

// Google Test prints a failing parameter through PrintTo; printing only Name keeps the report to
// the case's label instead of its raw bytes.
void PrintTo(const TUtilityWordingCase& wording, std::ostream* out)
{
    *out << wording.Name;
}

class UtilityFailureWordingTest : public TIndexTest, public ::testing::WithParamInterface<TUtilityWordingCase> {};

TEST_P(UtilityFailureWordingTest, SaysWhatWhereAndWhyInTheInterfaceLanguage)
{
    const TUtilityWordingCase& wording = GetParam();
    const TPermissionBitsApply permissionBits;
    if (wording.Failure == TUtilityFailure::UnreadableDictionary && !permissionBits.Effective())
        GTEST_SKIP() << "this root process cannot leave its capabilities";
    // The settings are written before Start, so the window reads the interface language as it
    // opens; lines end in CRLF like the other files.
    Write("garvo.ini", "[Lexorim]\r\nLanguage=" + std::to_string(wording.Language) + "\r\n");
    // The path the expected message must name; only ReadOnlySettings points it elsewhere.
    std::string named = Path("animaux.dat");

    switch (wording.Failure) {
    case TUtilityFailure::PipeDictionary:
        MakeUnreadableDictionary(named, TUnreadableKind::Pipe);
        Start({named});
        break;
    case TUtilityFailure::UnreadableDictionary:
        MakeUnreadableDictionary(named, TUnreadableKind::NoPermission);
        Start({named});
        break;
    case TUtilityFailure::HugeDictionary:
        MakeUnreadableDictionary(named, TUnreadableKind::TooLarge);
        Start({named});
        break;
    case TUtilityFailure::ReadOnlySettings:
        named = Path("garvo.ini");
        // The settings file is made read-only only after the window has started on a readable
        // dictionary, so reading succeeds and the failing step is writing them.
        StartOn("animaux.dat", AnimalsDictionary).hide();
        ::chmod(platform::NativePath(named).c_str(), 0444);
        // Closing is what writes the settings back, and that write meets the read-only file.
        window_->close();
        break;
    case TUtilityFailure::EditorFullDisk:
    case TUtilityFailure::EditorUnencodable: {
        utility::TfrmIndex& window = StartOn("animaux.dat", AnimalsDictionary);
        // The editor is opened on the current dictionary, and the cursor goes to its end, so the
        // inserted text is added after the existing entries.
        window.mnuFileModifyClick();
        window.rtxtEditor->moveCursor(QTextCursor::End);
        if (wording.Failure == TUtilityFailure::EditorUnencodable) {
            // The save must be refused for the text itself, which is why the two expected messages
            // for this failure hold no '%'.
            window.rtxtEditor->insertPlainText(QString::fromUtf8("\xE2\x9C\x93"));
            window.btnEditorSaveClick();
        } else {
            window.rtxtEditor->insertPlainText(QString(4000, 'x'));
            // The limit, the original size plus 100 bytes, lies far below the 4000 characters just
            // added; it lasts only to the end of this block, so it covers the save alone.
            const TFileSizeLimit full(AnimalsDictionary.size() + 100);
            window.btnEditorSaveClick();
        }
        break;
    }
    }

    // Exactly one box for each failure; a second one would mean the same fault was reported twice.
    ASSERT_EQ(dialogs_->ErrorBoxes.size(), 1u);
    EXPECT_EQ(dialogs_->ErrorBoxes[0], Worded(wording.Text, named));
}

// Each failure in both languages. In the French write texts the literal is split after the \xE9
// escape, because a hex escape would otherwise also take in the following 'c', itself a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Failures, UtilityFailureWordingTest,
    ::testing::Values(
        TUtilityWordingCase{"PipeFrench", TUtilityFailure::PipeDictionary, utility::FrenchLanguage,
                            "Impossible de lire %\r\nCe n'est pas un fichier ordinaire."},
        TUtilityWordingCase{"PipeEnglish", TUtilityFailure::PipeDictionary, utility::EnglishLanguage,
                            "Unable to read %\r\nIt is not a plain file."},
        TUtilityWordingCase{"NoPermissionFrench", TUtilityFailure::UnreadableDictionary, utility::FrenchLanguage,
                            "Impossible de lire %\r\nAcc\xE8s refus\xE9."},
        TUtilityWordingCase{"NoPermissionEnglish", TUtilityFailure::UnreadableDictionary, utility::EnglishLanguage,
                            "Unable to read %\r\nAccess denied."},
        TUtilityWordingCase{"TooLargeFrench", TUtilityFailure::HugeDictionary, utility::FrenchLanguage,
                            "Impossible de lire %\r\nLe fichier est trop volumineux."},
        TUtilityWordingCase{"TooLargeEnglish", TUtilityFailure::HugeDictionary, utility::EnglishLanguage,
                            "Unable to read %\r\nThe file is too large."},
        TUtilityWordingCase{"SettingsAtCloseFrench", TUtilityFailure::ReadOnlySettings, utility::FrenchLanguage,
                            "Impossible d'\xE9" "crire dans %\r\nAcc\xE8s refus\xE9."},
        TUtilityWordingCase{"SettingsAtCloseEnglish", TUtilityFailure::ReadOnlySettings, utility::EnglishLanguage,
                            "Unable to write to %\r\nAccess denied."},
        TUtilityWordingCase{"EditorFullDiskFrench", TUtilityFailure::EditorFullDisk, utility::FrenchLanguage,
                            "Impossible d'\xE9" "crire dans %\r\nLe fichier est trop volumineux."},
        TUtilityWordingCase{"EditorFullDiskEnglish", TUtilityFailure::EditorFullDisk, utility::EnglishLanguage,
                            "Unable to write to %\r\nThe file is too large."},
        TUtilityWordingCase{"EditorUnencodableFrench", TUtilityFailure::EditorUnencodable, utility::FrenchLanguage,
                            "Le texte contient des caract\xE8res que le dictionnaire ne peut enregistrer."},
        TUtilityWordingCase{"EditorUnencodableEnglish", TUtilityFailure::EditorUnencodable, utility::EnglishLanguage,
                            "The text holds characters that the dictionary cannot store."}),
    [](const ::testing::TestParamInfo<TUtilityWordingCase>& info) { return std::string(info.param.Name); });

} // namespace
