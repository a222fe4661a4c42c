#include "TfrmMainTest.h"

#include "platform/FileFailure.h"
#include "platform/IniFile.h"
#include "tests/support/UnreadableFiles.h"

#include <QProgressBar>

#include <tuple>

using namespace game;

namespace {

// The three ways a dictionary reaches the game.
enum class TWay { CommandLine, LastFile, OpenDialog };

std::string WayName(TWay way)
{
    switch (way) {
    case TWay::CommandLine: return "CommandLine";
    case TWay::LastFile: return "LastFile";
    case TWay::OpenDialog: return "OpenDialog";
    }
    return {};
}

class UnreadableDictionaryTest : public TMainWindowTest,
                                 public ::testing::WithParamInterface<std::tuple<TUnreadableCase, TWay>> {};

// A dictionary that cannot be read is said once, and the game goes on with its window and no
// dictionary: nothing of the refused file is kept for the next start. A folder is no dictionary
// at all and is met with the dialog, as a missing file is.
TEST_P(UnreadableDictionaryTest, IsSaidOnceAndTheGameGoesOnWithoutIt)
{
    const auto& [unreadable, way] = GetParam();
    const TPermissionBitsApply permissionBits;
    if (unreadable.Kind == TUnreadableKind::NoPermission && !permissionBits.Effective())
        GTEST_SKIP() << "this root process cannot leave its capabilities";
    const std::string refused = Path("Refus.dat");
    MakeUnreadableDictionary(refused, unreadable.Kind);

    switch (way) {
    case TWay::CommandLine:
        Start({"/d=" + refused});
        break;
    case TWay::LastFile:
        Settings("LastFile=" + refused + "\r\n");
        Start({});
        break;
    case TWay::OpenDialog:
        StartOn("Animaux.dat");
        ASSERT_TRUE(frmMain->btnStart->isEnabled());
        Dialogs->FileAnswers.push_back(refused);
        Type(Qt::Key_F2);
        break;
    }

    EXPECT_TRUE(frmMain->isVisible());
    if (*unreadable.NamedExtension == '\0') {
        EXPECT_TRUE(Dialogs->ErrorBoxes.empty());
    } else {
        ASSERT_EQ(Dialogs->ErrorBoxes.size(), 1u);
        EXPECT_EQ(Dialogs->ErrorBoxes[0],
                  platform::FailureMessage(platform::TFileAction::Read,
                                           platform::ChangeFileExt(refused, unreadable.NamedExtension),
                                           unreadable.Fault, platform::FrenchFailureTexts()));
        EXPECT_FALSE(CurrentDictionary.Initialized);
    }
    // At start, as after any failed opening there, the dialog offers another dictionary.
    EXPECT_EQ(Dialogs->FileDialogs.size(), 1u);
    EXPECT_TRUE(DictionaryPath.empty());
    EXPECT_EQ(DictionaryWordCount, 0);
    EXPECT_FALSE(frmMain->btnStart->isVisible());
    EXPECT_FALSE(frmMain->prgBar->isVisible());

    frmMain->close();
    EXPECT_EQ(platform::TIniFile(SettingsFilePath).ReadString("General", "LastFile", "?"), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableDictionaryTest,
                         ::testing::Combine(::testing::ValuesIn(UnreadableCases),
                                            ::testing::Values(TWay::CommandLine, TWay::LastFile, TWay::OpenDialog)),
                         [](const ::testing::TestParamInfo<std::tuple<TUnreadableCase, TWay>>& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + WayName(std::get<1>(info.param));
                         });

} // namespace
