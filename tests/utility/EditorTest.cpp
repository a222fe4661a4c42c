// The raw editor: loading, saving in place without ever losing the file, and the questions asked
// before unsaved text is lost.
#include "IndexFixture.h"

#include "platform/Exceptions.h"
#include "platform/FileContent.h"
#include "tests/support/LinkChain.h"
#include "utility/DictionaryEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Moves the caret to the end first, so the text is appended after whatever the editor already
// holds, whatever the caret's position was.
void TypeAtEnd(QPlainTextEdit& editor, const QString& text)
{
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(text);
}

// As the user would: the editor counts it as modified.
void ReplaceText(QPlainTextEdit& editor, const QString& text)
{
    // Selecting everything first makes the inserted text replace the whole document in one edit
    // instead of adding to it.
    editor.selectAll();
    editor.insertPlainText(text);
}

} // namespace

TEST_F(TIndexTest, ModifyShowsTheRawTextAndSaveWritesItExactly)
{
    // The extra entry carries bytes above 0x7F in the file's code page, so the save below shows
    // whether they are encoded back exactly as they were read.
    utility::TfrmIndex& window = StartOn("animaux.dat", AnimalsDictionary + "\xE9t\xE9\xA0[saison]\r\n");
    // While the editor is open the word list is disabled, New is hidden and Save is shown; panel 1
    // shows the file's name and panel 2 is empty.
    window.mnuFileModifyClick();
    EXPECT_TRUE(window.EditorShown());
    EXPECT_FALSE(window.btnEditorSave->isEnabled());
    EXPECT_FALSE(window.edtList->isEnabled());
    EXPECT_FALSE(window.mnuFileNew->isVisible());
    EXPECT_TRUE(window.mnuFileSave->isVisible());
    EXPECT_EQ(window.StatusPanel(1), "animaux.dat");
    EXPECT_EQ(window.StatusPanel(2), "");

    // Typed with bare line feeds; the save must turn each into CR LF, and this change alone
    // enables both save commands.
    TypeAtEnd(*window.rtxtEditor, "lapin\n  [rongeur]\n");
    EXPECT_TRUE(window.btnEditorSave->isEnabled());
    EXPECT_TRUE(window.mnuFileSave->isEnabled());
    window.btnEditorSaveClick();
    // Line ends come back as CR LF; the non-breaking space stays one.
    EXPECT_EQ(Read("animaux.dat"), AnimalsDictionary + "\xE9t\xE9\xA0[saison]\r\nlapin\r\n  [rongeur]\r\n");
    // After a successful save the editor is no longer modified, and the save button is disabled
    // again.
    EXPECT_FALSE(window.btnEditorSave->isEnabled());
    EXPECT_FALSE(window.EditorModified());

    // Closing after a save asks no question, and the word list is read again from the file as
    // saved, with the new entry in it.
    window.btnEditorCloseClick();
    EXPECT_TRUE(dialogs_->MessageBoxes.empty());
    EXPECT_FALSE(window.EditorShown());
    EXPECT_EQ(ListedWords().size(), 5u);
    EXPECT_TRUE(window.edtList->isEnabled());
}

TEST_F(TIndexTest, FailedSaveKeepsTheFileAndTheEdits)
{
    utility::TfrmIndex& window = StartOn("animaux.dat", AnimalsDictionary);
    window.mnuFileModifyClick();
    TypeAtEnd(*window.rtxtEditor, "perdu");
    ::chmod(platform::NativePath(Path("animaux.dat")).c_str(), 0444);
    // Yes to the close question asks for a save; that save fails, so exactly one error box appears
    // and the editor stays open.
    dialogs_->MessageBoxAnswers.push_back(platform::IDYES);
    window.btnEditorCloseClick();
    EXPECT_EQ(dialogs_->ErrorBoxes.size(), 1u);
    EXPECT_EQ(Read("animaux.dat"), AnimalsDictionary);
    EXPECT_TRUE(window.EditorShown()); // the text is still there to be saved elsewhere
    EXPECT_TRUE(window.EditorModified());

    // Text the file's code page cannot hold is refused the same way.
    ::chmod(platform::NativePath(Path("animaux.dat")).c_str(), 0644);
    // A character outside the file's code page, typed after write permission is restored, so only
    // the encoding can make this second save fail.
    TypeAtEnd(*window.rtxtEditor, QString::fromUtf8("\xE2\x9C\x93"));
    window.btnEditorSaveClick();
    EXPECT_EQ(dialogs_->ErrorBoxes.size(), 2u);
    EXPECT_EQ(Read("animaux.dat"), AnimalsDictionary);
}

// What stands at the dictionary's name when it is saved, put there while the editor was open:
// a save would put a file in its place (as root, through a link to /dev/null, the system's).
TEST_F(TIndexTest, SaveRefusesWhatIsNoPlainFile)
{
    // Each case replaces the dictionary with something else after the editor has opened, then
    // checks that the save refused it.
    struct TCase {
        const char* name;
        // False when the system lets no such thing be made here (a device node needs CAP_MKNOD).
        std::function<bool(const std::string& name, const std::string& folder)> put;
        mode_t kind; // of what must stand at the end of the name afterwards
    };
    // Shared by two cases; it reports success only when mkfifo returns 0.
    const auto fifo = [](const std::string& name, const std::string&) { return ::mkfifo(name.c_str(), 0644) == 0; };
    const TCase cases[] = {
        {"FIFO", fifo, S_IFIFO},
        {"device node",
         [](const std::string& name, const std::string&) {
             // Only EPERM makes the case be skipped; any other failure still returns true, and the
             // stat check below then catches it.
             return ::mknod(name.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 || errno != EPERM;
         },
         S_IFCHR},
        {"link to a FIFO",
         [&](const std::string& name, const std::string& folder) {
             // The link is made first and dangles until the next line creates the FIFO it points
             // to.
             std::filesystem::create_symlink(folder + "fifo", name);
             return fifo(folder + "fifo", folder);
         },
         S_IFIFO},
        {"chain of 41 links",
         [](const std::string& name, const std::string& folder) {
             // The far end holds the original content, so after the refused save its bytes show
             // that nothing was written through the chain.
             std::ofstream(folder + "far.dat", std::ios::binary) << "chat[y]";
             // Forty-one links are more than stat will follow here, as the ELOOP check below
             // expects.
             MakeLinkChain(name, folder + "far.dat", 41);
             return true;
         },
         S_IFREG},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a fresh window on the same name, so the cases do not depend on one
        // another.
        utility::TfrmIndex& window = StartOn("d.dat", "chat[y]");
        window.mnuFileModifyClick();
        ReplaceText(*window.rtxtEditor, "lapin[x]");
        const std::string name = platform::NativePath(Path("d.dat"));
        // The file is removed after the editor has loaded it, so the case can put something else
        // under the same name.
        ASSERT_EQ(::unlink(name.c_str()), 0);
        if (!c.put(name, platform::NativePath(Folder()))) {
            std::printf("%s: not permitted here, not tried\n", c.name);
            continue;
        }
        // Cleared so that only the box raised by this save is counted.
        dialogs_->ErrorBoxes.clear();
        window.btnEditorSaveClick();
        EXPECT_EQ(dialogs_->ErrorBoxes.size(), 1u);
        EXPECT_TRUE(dialogs_->MessageBoxes.empty());
        EXPECT_TRUE(window.EditorModified());
        struct stat info {};
        // stat follows links: for the chain it must fail with ELOOP, and for every other case it
        // must succeed and find the kind of file that was put there.
        ASSERT_EQ(::stat(name.c_str(), &info) == 0 ? 0 : errno, c.kind == S_IFREG ? ELOOP : 0);
        if (c.kind != S_IFREG)
            EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
        else
            EXPECT_EQ(Read("far.dat"), "chat[y]");
        // Nothing was put in place of any link.
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            // A regular file under any name beginning with d.dat, the name itself or one beside
            // it, would mean the save wrote one.
            const bool named = entry.path().filename().string().starts_with("d.dat");
            EXPECT_FALSE(named && std::filesystem::is_regular_file(entry.symlink_status())) << entry.path();
        }
        window.ShowEditor(false);
        // Everything but d.ndx is removed, so the next case finds no FIFO, device node or link
        // left behind.
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            if (entry.path().filename() != "d.ndx")
                std::filesystem::remove(entry.path());
    }
}

// A word another program added while the editor was open is never lost unnoticed: the save asks
// whether to take the file again, to save the text anyway, or neither.
TEST_F(TIndexTest, SaveAsksBeforeLosingAWordAddedMeanwhile)
{
    const std::string added = utility::FormatNewEntry("lapin", "rongeur");
    struct TCase {
        int answer;
        std::string file;   // afterwards
        QString editor;     // the editor's text afterwards
        bool modified;
    };
    // Yes takes the file again, with CR LF read as line feeds and nothing left to save; No writes
    // the editor's text over the file; Cancel leaves both as they are, still modified.
    const TCase cases[] = {
        {platform::IDYES, "chat[y]" + added, QString::fromStdString("chat[y]" + added).replace("\r\n", "\n"), false},
        {platform::IDNO, "chien[z]", "chien[z]", false},
        {platform::IDCANCEL, "chat[y]" + added, "chien[z]", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.answer);
        utility::TfrmIndex& window = StartOn("d.dat", "chat[y]");
        window.mnuFileModifyClick();
        ReplaceText(*window.rtxtEditor, "chien[z]");
        // Appended behind the editor's back, as another program would, after the editor has read
        // the file.
        utility::AppendToFile(Path("d.dat"), added);
        dialogs_->MessageBoxes.clear();
        dialogs_->MessageBoxAnswers.push_back(c.answer);
        window.btnEditorSaveClick();
        ASSERT_EQ(dialogs_->MessageBoxes.size(), 1u);
        EXPECT_EQ(dialogs_->MessageBoxes[0].Caption, "Attention !");
        EXPECT_EQ(dialogs_->MessageBoxes[0].Flags, platform::MB_YESNOCANCEL | platform::MB_ICONWARNING);
        EXPECT_EQ(dialogs_->MessageBoxes[0].Text, window.Texts().ChangedMeanwhileText);
        EXPECT_EQ(Read("d.dat"), c.file);
        EXPECT_EQ(window.rtxtEditor->toPlainText(), c.editor);
        EXPECT_EQ(window.EditorModified(), c.modified);
        EXPECT_TRUE(window.EditorShown());
        // The file as it now stands is the editor's: the next save asks no more.
        if (c.answer != platform::IDCANCEL) {
            // A line end typed so there is something to save; the question count must stay at one,
            // and the file gets the line end as CR LF.
            TypeAtEnd(*window.rtxtEditor, "\n");
            window.btnEditorSaveClick();
            EXPECT_EQ(dialogs_->MessageBoxes.size(), 1u);
            EXPECT_EQ(Read("d.dat"), c.file + "\r\n");
        }
        window.ShowEditor(false);
    }
}

TEST(DictionaryEditsTest, ReplacingLeavesNoTemporaryFileAndRefusesMissingFolders)
{
    // A fresh folder, so the entry list below sees only what ReplaceFileContent left in it.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/d.dat";
    utility::ReplaceFileContent(path, "one[1]");
    utility::ReplaceFileContent(path, "two[2]");
    EXPECT_EQ(platform::ReadWholeFile(path), "two[2]");
    // Two replacements leave the final content and a single file, with no other file left next to
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"d.dat"});
    EXPECT_THROW(utility::ReplaceFileContent(dir.path().toStdString() + "/none/d.dat", "x"), platform::EInOutError);
}

TEST_F(TIndexTest, CloseWithUnsavedChangesAsks)
{
    struct TCase {
        int answer;
        bool shown;    // the editor after the question
        const char* file;
    };
    // Yes saves and closes, No closes without saving, and Cancel keeps the editor open with the
    // file untouched.
    const TCase cases[] = {
        {platform::IDYES, false, "lapin[x]"},
        {platform::IDNO, false, "chat[y]"},
        {platform::IDCANCEL, true, "chat[y]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.answer);
        utility::TfrmIndex& window = StartOn("d.dat", "chat[y]");
        window.mnuFileModifyClick();
        ReplaceText(*window.rtxtEditor, "lapin[x]");
        dialogs_->MessageBoxes.clear();
        dialogs_->MessageBoxAnswers.push_back(c.answer);
        window.btnEditorCloseClick();
        ASSERT_EQ(dialogs_->MessageBoxes.size(), 1u);
        EXPECT_EQ(dialogs_->MessageBoxes[0].Caption, "Information");
        EXPECT_EQ(dialogs_->MessageBoxes[0].Flags, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        EXPECT_EQ(dialogs_->MessageBoxes[0].Text,
                  "Le dictionnaire a \xE9t\xE9 modifi\xE9.\r\n\r\nVoulez-vous l'enregistrer ?");
        EXPECT_EQ(window.EditorShown(), c.shown);
        EXPECT_EQ(Read("d.dat"), c.file);
        if (!c.shown) {
            const std::string file = c.file;
            // The one listed word is the file's text up to its bracket: "lapin[x]" gives "lapin",
            // "chat[y]" gives "chat".
            EXPECT_EQ(ListedWords(), (std::vector<std::string>{file.substr(0, file.find('['))}));
        }
    }
}

TEST_F(TIndexTest, QuitAndWindowCloseAskOnceBeforeLosingEdits)
{
    utility::TfrmIndex& window = StartOn("d.dat", "chat[y]");
    window.mnuFileModifyClick();
    ReplaceText(*window.rtxtEditor, "lapin[x]");

    // Cancel to the window's close keeps it open; this question carries the question icon.
    dialogs_->MessageBoxAnswers.push_back(platform::IDCANCEL);
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(dialogs_->MessageBoxes.back().Flags, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);

    dialogs_->MessageBoxAnswers.push_back(platform::IDCANCEL);
    // Quit asks too, with the same buttons but no icon.
    window.mnuFileQuitClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(dialogs_->MessageBoxes.back().Flags, platform::MB_YESNOCANCEL);

    // No quits without saving; three answers give exactly three questions, one per attempt, and
    // the file keeps its old content.
    dialogs_->MessageBoxAnswers.push_back(platform::IDNO);
    window.mnuFileQuitClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialogs_->MessageBoxes.size(), 3u);
    EXPECT_EQ(Read("d.dat"), "chat[y]");
}

TEST_F(TIndexTest, SavedBracketErrorShowsTheMessageAfterClose)
{
    utility::TfrmIndex& window = StartOn("d.dat", "chat[y]");
    window.mnuFileModifyClick();
    // The closing bracket is left out, so the saved dictionary cannot be read as a list.
    ReplaceText(*window.rtxtEditor, "chat[y");
    dialogs_->MessageBoxAnswers.push_back(platform::IDYES);
    window.btnEditorCloseClick();
    EXPECT_EQ(Read("d.dat"), "chat[y");
    // After the close the view names the file, the word list stays disabled, and Modify remains
    // available so the text can be corrected.
    EXPECT_NE(ViewText().find("d.dat"), std::string::npos);
    EXPECT_FALSE(window.edtList->isEnabled());
    EXPECT_TRUE(window.btnModify->isEnabled());
    window.btnModifyClick();
    EXPECT_EQ(window.rtxtEditor->toPlainText(), "chat[y");
}

TEST_F(TIndexTest, ModifyWithoutDictionaryEditsTheChosenFile)
{
    // With no dictionary open, Modify asks for a file, and its dialog starts in LastPath.
    utility::TfrmIndex& window = Start({});
    Write("d.dat", "chat[y]");
    dialogs_->FileAnswers.push_back(Path("d.dat"));
    window.mnuFileModifyClick();
    EXPECT_EQ(dialogs_->FileDialogs.at(0).Request.InitialDir, window.LastPath);
    ReplaceText(*window.rtxtEditor, "lapin[x]");
    window.btnEditorSaveClick();
    EXPECT_EQ(Read("d.dat"), "lapin[x]");
    window.btnEditorCloseClick();
    EXPECT_EQ(ListedWords(), (std::vector<std::string>{"lapin"}));
}

TEST_F(TIndexTest, CursorPositionReadsInTheInterfaceLanguage)
{
    utility::TfrmIndex& window = StartOn("d.dat", "chat\r\n[y]\r\nlapin[x]");
    window.mnuFileModifyClick();
    QTextCursor cursor = window.rtxtEditor->textCursor();
    cursor.setPosition(9); // the start of the third line
    window.rtxtEditor->setTextCursor(cursor);
    EXPECT_EQ(window.rtxtEditor->statusTip(), "Ligne:   3   Col:   1");
    cursor.setPosition(11);
    window.rtxtEditor->setTextCursor(cursor);
    window.btnEnglishClick();
    EXPECT_EQ(window.rtxtEditor->statusTip(), "Line:   3   Col:   3");
}

TEST_F(TIndexTest, PopupMenuFollowsTheEditorAndTheSelections)
{
    utility::TfrmIndex& window = StartOn("d.dat", "chat[y]");
    // In the view Copy is enabled, Copy selection is not while nothing is selected, and Cut and
    // Paste are disabled.
    window.mnuHtmlPopup();
    EXPECT_TRUE(window.mnuHtmlCopy->isEnabled());
    EXPECT_FALSE(window.mnuHtmlCopySelection->isEnabled());
    EXPECT_FALSE(window.mnuHtmlCut->isEnabled());
    EXPECT_FALSE(window.mnuHtmlPaste->isEnabled());

    // Copy puts the whole view text, which begins with "Dictionnaire", on the clipboard and leaves
    // the selection empty.
    window.mnuHtmlCopyClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString().substr(0, 12), "Dictionnaire");
    EXPECT_EQ(window.htmlViewer->SelLength(), 0);
    // The menu's key works in the view too.
    QGuiApplication::clipboard()->clear();
    // The window is activated and the viewer focused so that the key click reaches the viewer.
    window.activateWindow();
    window.htmlViewer->setFocus();
    QTest::keyClick(window.htmlViewer, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString().substr(0, 12), "Dictionnaire");

    // In the editor, with all its text selected, Cut and Paste are enabled; cutting empties the
    // editor and pasting puts the same text back.
    window.mnuFileModifyClick();
    window.rtxtEditor->selectAll();
    window.mnuHtmlPopup();
    EXPECT_TRUE(window.mnuHtmlCut->isEnabled());
    EXPECT_TRUE(window.mnuHtmlPaste->isEnabled());
    window.mnuHtmlCutClick();
    EXPECT_EQ(window.rtxtEditor->toPlainText(), "");
    window.mnuHtmlPasteClick();
    EXPECT_EQ(window.rtxtEditor->toPlainText(), "chat[y]");
}
