/*
 * Tests of the main window's shell: how a dictionary is chosen and opened at start, what the
 * function keys do, how the zoom and CD player windows follow the main one, how the window sits on
 * a screen the size of the game, and which page links may leave the program. Most tests set their
 * files and settings with Write and Settings first, then start the window through Start or
 * StartOn, and check it through the fixture's recorded dialogs, shell calls and score modes. The
 * PagesTest, ArgumentsTest and LinkTest cases call the page-building, argument and link functions
 * directly, without a main window.
 */
#include "TfrmMainTest.h"

#include "game/DefinitionViewCommands.h"
#include "game/TfrmCDPlayer.h"
#include "htmlview/HtmlView.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "tests/support/CdAudioSimulated.h"

#include <QAbstractEventDispatcher>
#include <QHelpEvent>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

using namespace game;

namespace {

using ShellTest = TMainWindowTest;

TEST_F(ShellTest, CommandLineOpensTheDictionary)
{
    // A dictionary given at start opens with no file dialog, gets its index written beside it and
    // leaves the focus on Start.
    StartOn("Animaux.dat");
    EXPECT_EQ(DictionaryPath, Path("Animaux.dat"));
    EXPECT_EQ(DictionaryWordCount, 1);
    EXPECT_TRUE(frmMain->btnStart->isEnabled());
    EXPECT_EQ(frmMain->focusWidget(), frmMain->btnStart);
    EXPECT_TRUE(Dialogs->FileDialogs.empty());
    EXPECT_TRUE(Exists("Animaux.ndx"));
    EXPECT_FALSE(frmMain->prgBar->isVisible());
    // Pictures and links of the dictionary's pages resolve against its folder.
    EXPECT_EQ(frmMain->htmlViewer->BaseHref(), Path());
}

// The CD player is offered when the machine shows a drive, whether or not it holds a disc or
// opens; no drive leaves it off.
struct TCDPlayerOfferCase {
    // Used both by PrintTo and as the test's name suffix.
    const char* name;
    // Each simulated drive gives its path, whether it opens (false in DriveThatRefusesToOpen) and
    // the disc it holds, if any.
    std::vector<platform::TSimulatedCdDevice::TDrive> drives;
    // Expected enabled state of the CD player button after start.
    bool offered;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
void PrintTo(const TCDPlayerOfferCase& offer, std::ostream* out)
{
    *out << offer.name;
}

class CDPlayerOfferTest : public TMainWindowTest, public ::testing::WithParamInterface<TCDPlayerOfferCase> {};

TEST_P(CDPlayerOfferTest, AtStart)
{
    // The drives must be set before the window starts, since the offer is decided then.
    CdDrives.Drives = GetParam().drives;
    StartOn("Animaux.dat");
    EXPECT_EQ(frmMain->btnCDPlayer->isEnabled(), GetParam().offered);
}

// The lambda turns each case's name into the test's suffix, so the names must be distinct and
// valid in an identifier.
INSTANTIATE_TEST_SUITE_P(
    Drives, CDPlayerOfferTest,
    ::testing::Values(
        TCDPlayerOfferCase{"NoDrive", {}, false},
        TCDPlayerOfferCase{"EmptyDrive", {{"/dev/sr0", true, std::nullopt}}, true},
        TCDPlayerOfferCase{"DriveThatRefusesToOpen", {{"/dev/sr1", false, std::nullopt}}, true},
        TCDPlayerOfferCase{"AudioDisc", {{"/dev/sr0", true, platform::TSimulatedCdDevice::AudioDisc({60})}}, true}),
    [](const ::testing::TestParamInfo<TCDPlayerOfferCase>& info) { return std::string(info.param.name); });

// With no dictionary to open, the dialog opens at once on the bundled dictionaries; cancelled,
// it leaves the welcome page. A remembered file that is gone is forgotten before it opens.
struct TNoDictionaryCase {
    const char* name;
    const char* lastFile;
};

void PrintTo(const TNoDictionaryCase& start, std::ostream* out)
{
    *out << start.name;
}

class NoDictionaryAtStartTest : public TMainWindowTest, public ::testing::WithParamInterface<TNoDictionaryCase> {};

TEST_P(NoDictionaryAtStartTest, OffersTheDialogThenTheWelcomePage)
{
    // mkdir fails on a folder that already exists, so the assertion needs a folder not yet made.
    ASSERT_EQ(::mkdir(platform::NativePath(Path("Dictionnaires")).c_str(), 0755), 0);
    Write("Dictionnaires/Francais.dat", "ananas [fruit]\r\nbanane [fruit]\r\n");
    // A case with no remembered file writes no settings; MissingLastFile remembers a file that is
    // never written.
    if (*GetParam().lastFile != '\0')
        Settings("LastFile=" + Path(GetParam().lastFile) + "\r\n");
    // No arguments, so no command-line switch can name a dictionary.
    Start({});
    ASSERT_EQ(Dialogs->FileDialogs.size(), 1u);
    EXPECT_EQ(Dialogs->FileDialogs[0].Request.Title, "Ouvrir un dictionnaire");
    EXPECT_EQ(Dialogs->FileDialogs[0].Request.InitialDir, Path("Dictionnaires/"));
    // The gone remembered file is not offered as the dialog's file name.
    EXPECT_EQ(Dialogs->FileDialogs[0].Request.FileName, "");
    EXPECT_EQ(Dialogs->FileDialogs[0].Request.Filter, "Dictionnaire (*.dat)|*.dat|Tous les fichiers (*.*)|*.*");
    EXPECT_TRUE(DictionaryPath.empty());
    EXPECT_FALSE(CurrentDictionary.Initialized);
    EXPECT_FALSE(frmMain->btnStart->isVisible());
    EXPECT_NE(CopyAllText(*frmMain->htmlViewer, "").find("Information"), std::string::npos);
    // With no dictionary the page base falls back to the program's folder, as PageBaseFolder does.
    EXPECT_EQ(frmMain->htmlViewer->BaseHref(), ProgramFolder);
    EXPECT_EQ(frmMain->focusWidget(), frmMain->btnOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Start, NoDictionaryAtStartTest,
    ::testing::Values(TNoDictionaryCase{"FirstStart", ""}, TNoDictionaryCase{"MissingLastFile", "Parti.dat"}),
    [](const ::testing::TestParamInfo<TNoDictionaryCase>& info) { return std::string(info.param.name); });

// A remembered dictionary or one given on the command line opens without a dialog, the one
// given first. Names are relative to the game's folder.
struct TStartDictionaryCase {
    const char* name;
    const char* lastFile;
    const char* argument;
    // The path expected as DictionaryPath; every name goes through Path, so all are relative to
    // the game's folder.
    const char* opened;
};

void PrintTo(const TStartDictionaryCase& start, std::ostream* out)
{
    *out << start.name;
}

class StartDictionaryTest : public TMainWindowTest, public ::testing::WithParamInterface<TStartDictionaryCase> {};

TEST_P(StartDictionaryTest, IsOpenedWithoutADialog)
{
    Write("Fruits.dat", "ananas [fruit]\r\nbanane [fruit]\r\n");
    if (*GetParam().lastFile != '\0')
        Settings("LastFile=" + Path(GetParam().lastFile) + "\r\n");
    std::vector<std::string> arguments;
    if (*GetParam().argument != '\0')
        arguments.push_back("/d=" + Path(GetParam().argument));
    Start(arguments);
    EXPECT_TRUE(Dialogs->FileDialogs.empty());
    EXPECT_EQ(DictionaryPath, Path(GetParam().opened));
    EXPECT_TRUE(frmMain->btnStart->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Remembered, StartDictionaryTest,
    ::testing::Values(TStartDictionaryCase{"LastFile", "Animaux.dat", "", "Animaux.dat"},
                      TStartDictionaryCase{"CommandLine", "", "Animaux.dat", "Animaux.dat"},
                      TStartDictionaryCase{"CommandLineBeforeLastFile", "Fruits.dat", "Animaux.dat", "Animaux.dat"}),
    [](const ::testing::TestParamInfo<TStartDictionaryCase>& info) { return std::string(info.param.name); });

TEST_F(ShellTest, FailedOpeningLeavesNoWordToDraw)
{
    StartOn("Animaux.dat");
    // The queued answer names a file never written, so the dialog returns it and opening it fails.
    Dialogs->FileAnswers.push_back(Path("Parti.dat"));
    Type(Qt::Key_F2);
    ASSERT_EQ(Dialogs->FileDialogs.size(), 1u);
    // The dialog opens in the current dictionary's folder.
    EXPECT_EQ(Dialogs->FileDialogs[0].Request.InitialDir, Path());
    EXPECT_TRUE(DictionaryPath.empty());
    EXPECT_EQ(DictionaryWordCount, 0);
    EXPECT_FALSE(frmMain->btnStart->isEnabled());
    EXPECT_FALSE(frmMain->btnStart->isVisible());

    // After a failed open neither F9 nor Start may begin a round, as there is no word to draw.
    Type(Qt::Key_F9);
    Click(frmMain->btnStart);
    EXPECT_FALSE(RoundInProgress);
    EXPECT_TRUE(Mask().empty());
}

TEST_F(ShellTest, EmptyDictionaryKeepsStartHidden)
{
    Write("Vide.dat", "");
    // Upper-case "/D" is accepted like "/d".
    Start({"/D=" + Path("Vide.dat")});
    EXPECT_EQ(DictionaryWordCount, 0);
    EXPECT_TRUE(DictionaryPath.empty());
    EXPECT_FALSE(frmMain->btnStart->isVisible());
    // With Start hidden the focus goes to the Open button.
    EXPECT_EQ(frmMain->focusWidget(), frmMain->btnOpen);
}

TEST_F(ShellTest, FunctionKeys)
{
    StartOn("Animaux.dat");
    QSignalSpy options(frmMain, &TfrmMain::OptionsRequested);
    QSignalSpy about(frmMain, &TfrmMain::AboutRequested);

    // Shift+F3 leaves the scores closed; the plain key opens the best ten.
    Type(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_TRUE(ScoresModes.empty());
    Type(Qt::Key_F3);
    EXPECT_EQ(ScoresModes, std::vector<int>{ScoresModeBestTen});
    Type(Qt::Key_F4);
    EXPECT_EQ(options.count(), 1);
    Type(Qt::Key_F5);
    EXPECT_EQ(about.count(), 1);
    Type(Qt::Key_F1);
    // F1 opens the help page through the desktop shell, not in the game.
    EXPECT_EQ(Shell->Opened, std::vector<std::string>{HelpFolder + "garvo.htm"});

    // During a word the dictionary and the options stay as they are; between two words of the
    // game, with their buttons off, the keys reach them.
    Type(Qt::Key_F9);
    ASSERT_TRUE(RoundInProgress);
    // During a round F2 and F4 must open neither the file dialog nor the options.
    Type(Qt::Key_F2);
    Type(Qt::Key_F4);
    EXPECT_TRUE(Dialogs->FileDialogs.empty());
    EXPECT_EQ(options.count(), 1);
    for (Qt::Key letter : {Qt::Key_A, Qt::Key_N, Qt::Key_S})
        Type(letter);
    ASSERT_FALSE(RoundInProgress);
    // The buttons are off between words, yet the keys below still reach their commands.
    ASSERT_FALSE(frmMain->btnOpen->isEnabled());
    ASSERT_FALSE(frmMain->btnOption->isEnabled());
    Type(Qt::Key_F2);
    Type(Qt::Key_F4);
    EXPECT_EQ(Dialogs->FileDialogs.size(), 1u);
    EXPECT_EQ(options.count(), 2);
    EXPECT_EQ(DictionaryPath, Path("Animaux.dat")) << "the cancelled dialog changed nothing";
    // Ctrl+F3 starts an outside program through the shell.
    Type(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(Shell->Started.size(), 1u);

    // F10 stops the game, then quits.
    Type(Qt::Key_F10);
    EXPECT_FALSE(RoundInProgress);
    EXPECT_FALSE(frmMain->btnStop->isEnabled());
    EXPECT_TRUE(frmMain->btnOption->isEnabled());
    EXPECT_TRUE(frmMain->isVisible());
    // The second F10 closes the window, which saves the open dictionary as LastFile.
    Type(Qt::Key_F10);
    EXPECT_FALSE(frmMain->isVisible());
    EXPECT_EQ(platform::TIniFile(SettingsFilePath).ReadString("General", "LastFile", ""), Path("Animaux.dat"));
}

TEST_F(ShellTest, ZoomSwitchKeepsItsPlaceAndLook)
{
    StartOn("Animaux.dat");
    // Hiding the zoom window stores its place and font size; showing it again restores the size.
    Type(Qt::Key_F8);
    ASSERT_TRUE(frmZoom->isVisible());
    frmZoom->move(40, 50);
    frmZoom->SetFontSize(44);
    Type(Qt::Key_F8);
    EXPECT_FALSE(frmZoom->isVisible());
    EXPECT_EQ(ZoomWindowLeft, 40);
    EXPECT_EQ(ZoomWindowTop, 50);
    EXPECT_EQ(ZoomFontSize, 44);
    Type(Qt::Key_F8);
    EXPECT_TRUE(frmZoom->isVisible());
    EXPECT_EQ(frmZoom->FontSize(), 44);
}

// The game with its CD player window, on a drive with an audio disc.
class ShellWithCDPlayerTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first so frmMain exists before the signal is connected.
        TMainWindowTest::SetUp();
        auto device = std::make_unique<platform::TSimulatedCdDevice>();
        device->SimulatedDrives.push_back({"/dev/sr0", true, platform::TSimulatedCdDevice::AudioDisc({100, 100})});
        // The player takes ownership of the simulated device, which holds one audio disc.
        cdPlayer = std::make_unique<TfrmCDPlayer>(std::move(device));
        // Set so that code reaching the player through frmCDPlayer finds this instance.
        frmCDPlayer = cdPlayer.get();
        // The main window's request, sent by F6, shows this player.
        QObject::connect(frmMain, &TfrmMain::CDPlayerRequested, cdPlayer.get(), &TfrmCDPlayer::ShowWindow);
    }

    void TearDown() override
    {
        // The player is destroyed before the base fixture tears down the main window.
        cdPlayer.reset();
        TMainWindowTest::TearDown();
    }

    std::unique_ptr<TfrmCDPlayer> cdPlayer;
};

TEST_F(ShellWithCDPlayerTest, F6ShowsThePlayerAndF7TakesTheWholeGameOffTheDesktop)
{
    StartOn("Animaux.dat");
    // F6 must open the player even with its button off.
    frmMain->btnCDPlayer->setEnabled(false); // no drive seen at start: the key still opens it
    Type(Qt::Key_F6);
    EXPECT_TRUE(cdPlayer->isVisible());
    Type(Qt::Key_F8);
    ASSERT_TRUE(frmZoom->isVisible());

    // F7 minimises the main window along with the zoom and player windows.
    Type(Qt::Key_F7);
    EXPECT_TRUE(frmZoom->isMinimized());
    EXPECT_TRUE(cdPlayer->isMinimized());

    // Restoring the main window brings both others back, still visible.
    frmMain->showNormal();
    EXPECT_FALSE(frmMain->isMinimized());
    EXPECT_FALSE(frmZoom->isMinimized());
    EXPECT_FALSE(cdPlayer->isMinimized());
    EXPECT_TRUE(frmZoom->isVisible());
    EXPECT_TRUE(cdPlayer->isVisible());
}

TEST_F(ShellWithCDPlayerTest, ClosingRemembersWhetherTheZoomWindowWasOpenAndClosesThePlayer)
{
    const struct {
        bool ZoomOpen;
        int Visible;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ZoomOpen ? "zoom open" : "zoom closed");
        StartOn("Animaux.dat");
        if (c.ZoomOpen) {
            Type(Qt::Key_F8);
            frmZoom->move(40, 50);
        }
        // Cleared in each case so the 1 checked after closing can only come from this case's
        // close.
        cdPlayer->Tag = 0;
        Type(Qt::Key_F10);
        ASSERT_FALSE(frmMain->isVisible());
        EXPECT_FALSE(frmZoom->isVisible());
        EXPECT_EQ(cdPlayer->Tag, 1);
        // Closing the game also stops the player's update timer.
        EXPECT_FALSE(cdPlayer->timUpdateInfo.isActive());
        const platform::TIniFile ini(SettingsFilePath);
        // The zoom window's open state is written as 1 or 0.
        EXPECT_EQ(ini.ReadInteger("General", "ZoomWindow.Visible", -1), c.Visible);
        if (c.ZoomOpen) {
            EXPECT_EQ(ini.ReadInteger("General", "ZoomWindow.Left", -1), 40);
            EXPECT_EQ(ini.ReadInteger("General", "ZoomWindow.Top", -1), 50);
        }
        // The player was never shown: it keeps the place it was given.
        EXPECT_EQ(ini.ReadInteger("General", "CDPlayerWindow.Left", -1), cdPlayer->x());
    }
}

// On a screen exactly as wide as the game, the game keeps the taskbar out of its way by showing
// the main window full screen when it fills the screen, except while it is minimised, and leaves
// that state at close; a taller screen, or any other width, leaves the window at its remembered
// place. The place it remembers is its own, not the full screen's.
struct TTaskbarCase {
    const char* Name;
    int ScreenWidth;
    int ScreenHeight;
    bool FullScreen;
    // Expected window place after start and after close.
    QPoint Place; // of the window, remembered at (0, 100)
};

void PrintTo(const TTaskbarCase& screen, std::ostream* out)
{
    *out << screen.ScreenWidth << "x" << screen.ScreenHeight;
}

class TaskbarTest : public TMainWindowTest, public ::testing::WithParamInterface<TTaskbarCase> {};

TEST_P(TaskbarTest, FullScreenOnlyOnAScreenTheSizeOfTheGame)
{
    const TTaskbarCase& c = GetParam();
    // Screen size must be set before start, as the full-screen choice is made then.
    Screen->ScreenWidth = c.ScreenWidth;
    Screen->ScreenHeight = c.ScreenHeight;
    Settings("MainWindow.Left=0\r\nMainWindow.Top=100\r\n");
    StartOn("Animaux.dat");
    // TaskbarHidden depends only on the width; in AsWideButTaller it is set although the window is
    // not full screen.
    EXPECT_EQ(frmMain->TaskbarHidden, c.ScreenWidth == TfrmMain::ClientWidth);
    EXPECT_EQ(frmMain->isFullScreen(), c.FullScreen);
    if (c.FullScreen) {
        // QTRY_COMPARE runs the event loop until the window system applies the full-screen
        // geometry, which does not happen at once.
        QTRY_COMPARE(frmMain->geometry(), frmMain->screen()->geometry());
    } else {
        EXPECT_EQ(frmMain->pos(), c.Place);
    }

    // While minimised the window leaves full screen, and showNormal puts it back for the
    // full-screen case.
    Type(Qt::Key_F7);
    EXPECT_TRUE(frmMain->isMinimized());
    EXPECT_FALSE(frmMain->isFullScreen());
    QApplication::processEvents(); // some time later, the player takes the game back
    frmMain->showNormal();
    EXPECT_EQ(frmMain->isFullScreen(), c.FullScreen);

    // Closing drops full screen so the saved place is the window's own, (0, 0) or (0, 100), not
    // the screen's.
    frmMain->close();
    EXPECT_FALSE(frmMain->isFullScreen());
    platform::TIniFile settings(SettingsFilePath);
    EXPECT_EQ(settings.ReadInteger("General", "MainWindow.Left", -1), c.Place.x());
    EXPECT_EQ(settings.ReadInteger("General", "MainWindow.Top", -1), c.Place.y());
}

INSTANTIATE_TEST_SUITE_P(Screens, TaskbarTest,
                         // A place that would put the window partly off the screen is replaced.
                         ::testing::Values(TTaskbarCase{"AsLargeAsTheGame", 800, 600, true, {0, 0}},
                                           TTaskbarCase{"AsWideButTaller", 800, 768, false, {0, 100}},
                                           TTaskbarCase{"Wider", 1024, 768, false, {0, 100}}),
                         [](const ::testing::TestParamInfo<TTaskbarCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(ShellTest, HintsShowAfterAShortRest)
{
    StartOn("Animaux.dat");
    // Qt waits 100 ms on this style before showing a hint.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 100);
    // Sending the help event straight to the button shows its hint without waiting for that delay.
    QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), frmMain->btnOpen->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(frmMain->btnOpen, &hint);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), frmMain->btnOpen->toolTip());
    // The hint goes when the timer of the label that shows it runs out: after 5 s, not after
    // the 10 s or more Qt would choose.
    const auto tips = QApplication::topLevelWidgets();
    // QTipLabel is the class name of Qt's hint window, found among top-level widgets by name.
    const auto tip = std::find_if(tips.begin(), tips.end(), [](QWidget* w) { return w->inherits("QTipLabel"); });
    ASSERT_NE(tip, tips.end());
    std::vector<int> intervals;
    // Lists every timer registered on the hint window; exactly one, of 5000 ms, must be there.
    for (const QAbstractEventDispatcher::TimerInfo& timer : QAbstractEventDispatcher::instance()->registeredTimers(*tip))
        intervals.push_back(timer.interval);
    EXPECT_EQ(intervals, std::vector<int>{5000});
    // Hidden so the hint does not carry over into later tests.
    QToolTip::hideText();
}

TEST_F(ShellTest, UtilityStartsOnTheDictionaryWithoutQuotes)
{
    // The space in the name checks that the path is passed as one argument, without quotes added.
    Write("Mes mots.dat", "ananas [fruit]");
    StartOn("Mes mots.dat");
    // Set before the click so the launch writes it to the Lexorim section.
    LanguageCode = 1;
    Click(frmMain->btnEdit);
    ASSERT_EQ(Shell->Started.size(), 1u);
    EXPECT_EQ(Shell->Started[0].Program, platform::ProgramFolderPath() + "/lexorim");
    EXPECT_EQ(Shell->Started[0].Argument, Path("Mes mots.dat"));
    EXPECT_EQ(platform::TIniFile(SettingsFilePath).ReadInteger("Lexorim", "Language", 0), 1);
}

TEST_F(ShellTest, PageBaseKeepsAQuoteAndAnAmpersandOfTheFolder)
{
    // The base keeps the quote and ampersand unescaped; escaping happens only in the HTML, as
    // PageWrapping shows.
    const std::string folder = Path("a\"b&c/");
    ASSERT_EQ(::mkdir(platform::NativePath(folder).c_str(), 0755), 0);
    Write("a\"b&c/Animaux.dat", "ananas [fruit]");
    Start({"/d=" + folder + "Animaux.dat"});
    EXPECT_EQ(DictionaryWordCount, 1);
    EXPECT_EQ(frmMain->htmlViewer->BaseHref(), folder);
}

TEST_F(ShellTest, LinksOfThePageGoToTheDesktopOnlyWhenSafe)
{
    StartOn("Animaux.dat");
    bool handled = false;
    // Both links count as handled, but only the http one reaches the shell's opened list.
    frmMain->htmlViewerHotSpotClick("http://example.org/", handled);
    EXPECT_TRUE(handled);
    handled = false;
    frmMain->htmlViewerHotSpotClick("javascript:alert(1)", handled);
    EXPECT_TRUE(handled); // the viewer never follows a link itself
    EXPECT_EQ(Shell->Opened, std::vector<std::string>{"http://example.org/"});
}

using PagesTest = TGameTest;

TEST_F(PagesTest, InformationPageLines)
{
    // Gives the French labels checked below.
    SetDefaultLanguageTexts();
    Write("Animaux.dat", std::string(1234, 'x'));
    // The explicit length keeps the bytes after the embedded NUL in the file; the description
    // stops at that NUL and drops the surrounding whitespace.
    Write("Animaux.htm", std::string(" \r\n<p>Zoo</p>\t\r\n\0cach\xE9", 23));
    const std::string dictionary = Path("Animaux.dat");
    const std::string description = ReadDictionaryDescription(dictionary);
    EXPECT_EQ(description, "<p>Zoo</p>");
    // 1234 comes from the file's 1234 bytes and 12 from the word count; the index name swaps .dat
    // for .ndx.
    EXPECT_EQ(BuildDictionaryInfo(dictionary, description, 12),
              "Dictionnaire: Animaux.dat (1234 octets)<br>\r\nIndex: Animaux.ndx<br>\r\nMots: 12<br>\r\n<hr>\r\n"
              "<p>Zoo</p>");
    // A missing file reads as 0 bytes, with no description, and a count of 0 leaves out the Mots
    // line.
    EXPECT_EQ(BuildDictionaryInfo(Path("Parti.dat"), ReadDictionaryDescription(Path("Parti.dat")), 0),
              "Dictionnaire: Parti.dat (0 octets)<br>\r\nIndex: Parti.ndx<br>\r\n<hr>\r\n");
}

TEST_F(PagesTest, PageWrapping)
{
    // The folder's quote and ampersand become &quot; and &amp; inside the href attribute.
    EXPECT_EQ(WrapHtmlPageInFolder("/d/a\"b&c/", "<b>x</b>"),
              "<html><body><base href=\"/d/a&quot;b&amp;c/\"><b>x</b></body></html>");
    HtmlInfoTextFR = "Choisissez";
    HtmlInfoTextUS = "Choose";
    EXPECT_EQ(WelcomePage(), "<h2><img src=\"./aide/info.gif\" align=\"middle\" transp>&nbsp;<u>Information</u></h2>"
                             "<hr size=1>Choisissez<hr size=1>Choose");
    // With no dictionary open the base is the program folder; once one is, it is the dictionary's
    // folder with its trailing slash.
    EXPECT_EQ(PageBaseFolder(), ProgramFolder);
    DictionaryPath = "/jeux/Dic/Animaux.dat";
    EXPECT_EQ(PageBaseFolder(), "/jeux/Dic/");
}

struct TArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    // nullopt means no switch was found; an empty string means an empty one.
    std::optional<std::string> path;
};

class ArgumentsTest : public ::testing::TestWithParam<TArgumentsCase> {};

TEST_P(ArgumentsTest, FirstSwitchNamesTheDictionary)
{
    // As FromTheFourthCharacter shows, the path is the switch from its fourth character on: for
    // "x/d=abc" the three characters x/d are skipped, leaving "=abc".
    EXPECT_EQ(DictionaryPathFromArguments(GetParam().arguments), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentsTest,
    ::testing::Values(TArgumentsCase{"AnyCaseKeepsThePathsCase", {"/D=C:\\Dic\\Animaux.dat"}, "C:\\Dic\\Animaux.dat"},
                      TArgumentsCase{"FromTheFourthCharacter", {"x/d=abc"}, "=abc"},
                      TArgumentsCase{"FirstSwitchWins", {"-v", "/d=un.dat", "/d=deux.dat"}, "un.dat"},
                      TArgumentsCase{"EmptySwitch", {"/d="}, ""},
                      TArgumentsCase{"NoSwitch", {"un.dat"}, std::nullopt},
                      TArgumentsCase{"NoArgument", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<TArgumentsCase>& info) { return std::string(info.param.name); });

struct TLinkCase {
    const char* name;
    std::string url;
    // nullopt means the link is refused.
    std::optional<std::string> target; // relative to the page's folder unless a URL
    // When true, the expected target is made absolute with the page's folder.
    bool inFolder = true;
};

class LinkTest : public TGameTest, public ::testing::WithParamInterface<TLinkCase> {};

TEST_P(LinkTest, OnlySafeLinksReachTheDesktop)
{
    // Creates a folder, a picture, a page, an executable script and a launcher, one for each kind
    // of local target.
    ASSERT_EQ(::mkdir(platform::NativePath(Path("img")).c_str(), 0755), 0);
    Write("img/pic.gif", "GIF89a");
    Write("doc.htm", "<p>");
    Write("run.sh", "#!/bin/sh\n");
    ::chmod(platform::NativePath(Path("run.sh")).c_str(), 0755);
    Write("lanceur.desktop", "[Desktop Entry]\n");
    const TLinkCase& c = GetParam();
    std::string url = c.url;
    if (url.rfind("file://", 0) == 0)
        url += Path("doc.htm");
    std::optional<std::string> expected = c.target;
    if (expected && c.inFolder)
        expected = Path(*expected);
    // The page's folder is the test folder, against which relative links resolve.
    EXPECT_EQ(DesktopLinkTarget(url, Path()), expected);
}

// Local names matched in any case come back in the file's own case, anchors and surrounding spaces
// go, and executables, launchers, folders and missing files are refused.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(TLinkCase{"Http", "http://a.org/x", "http://a.org/x", false},
                      TLinkCase{"HttpsAnyCase", "HTTPS://A.org", "HTTPS://A.org", false},
                      TLinkCase{"Mailto", "mailto:x@y.fr", "mailto:x@y.fr", false},
                      TLinkCase{"Script", "javascript:alert(1)", std::nullopt},
                      TLinkCase{"OtherScheme", "ftp://a.org/f", std::nullopt},
                      TLinkCase{"PictureBesideThePage", "img/pic.gif", "img/pic.gif"},
                      TLinkCase{"NameWrittenInOtherCase", "IMG/Pic.GIF", "img/pic.gif"},
                      TLinkCase{"AnchorDropped", " doc.htm#part ", "doc.htm"},
                      TLinkCase{"FileUrl", "file://", "doc.htm"},
                      TLinkCase{"ExecutableFile", "run.sh", std::nullopt},
                      TLinkCase{"LauncherFile", "lanceur.desktop", std::nullopt},
                      TLinkCase{"MissingFile", "absent.gif", std::nullopt},
                      TLinkCase{"Folder", "img", std::nullopt},
                      TLinkCase{"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<TLinkCase>& info) { return std::string(info.param.name); });

} // namespace
