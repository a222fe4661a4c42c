// A large dictionary in the raw editor: shown at once and taken a part at a time with the busy
// cursor up, then the same text, caret and edits as a small one gets.
#include "IndexFixture.h"

#include "platform/Windows1252.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <chrono>
#include <cstdio>

namespace {

constexpr int LargeEntryCount = 100'000;

// Entries in the form the utility writes, with the code page's accented letters.
std::string LargeDictionary()
{
    std::string bytes;
    char entry[96];
    for (int i = 1; i <= LargeEntryCount; ++i)
        bytes.append(entry, static_cast<size_t>(std::snprintf(entry, sizeof entry,
                                                              "mot%06d\r\n  [d\xE9""finition num\xE9ro %d]\r\n", i, i)));
    return bytes;
}

bool BusyCursorShown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Runs the event loop until the editor holds the whole text; false past a minute.
bool WaitForEditorText(const utility::TfrmIndex& window)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (window.EditorLoading() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    return !window.EditorLoading();
}

} // namespace

TEST_F(TIndexTest, LargeDictionaryShowsAtOnceAndEditsAsASmallOne)
{
    const std::string bytes = LargeDictionary();
    utility::TfrmIndex& window = StartOn("grand.dat", bytes);
    window.mnuFileModifyClick();
    ASSERT_TRUE(window.EditorShown());
    // The first screens are there before the rest; nothing can be typed into half a text.
    EXPECT_TRUE(window.EditorLoading());
    EXPECT_TRUE(BusyCursorShown());
    EXPECT_TRUE(window.rtxtEditor->isReadOnly());
    EXPECT_EQ(window.rtxtEditor->document()->firstBlock().text(), "mot000001");
    ASSERT_TRUE(WaitForEditorText(window));
    EXPECT_FALSE(BusyCursorShown());
    EXPECT_FALSE(window.rtxtEditor->isReadOnly());

    // As setPlainText leaves it: the whole text, one line a block, caret at the start, unmodified,
    // nothing to undo.
    QPlainTextEdit reference;
    reference.setPlainText(platform::AnsiToUnicode(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    EXPECT_TRUE(window.rtxtEditor->toPlainText() == reference.toPlainText());
    EXPECT_EQ(window.rtxtEditor->document()->blockCount(), 2 * LargeEntryCount + 1);
    EXPECT_EQ(window.rtxtEditor->textCursor().position(), 0);
    EXPECT_FALSE(window.rtxtEditor->textCursor().hasSelection());
    EXPECT_FALSE(window.EditorModified());
    EXPECT_FALSE(window.btnEditorSave->isEnabled());
    EXPECT_FALSE(window.rtxtEditor->document()->isUndoAvailable());
    EXPECT_EQ(window.rtxtEditor->statusTip(), "Ligne:   1   Col:   1");

    // An entry typed in the middle and saved: the file is the old one with those bytes inserted.
    const std::string middle = "mot050000\r\n";
    const size_t offset = bytes.find(middle);
    QTextCursor cursor(window.rtxtEditor->document()->findBlockByNumber(2 * 49'999));
    window.rtxtEditor->setTextCursor(cursor);
    window.rtxtEditor->insertPlainText(QString::fromUtf8("lapin\n  [rongeur \xC3\xA0 longues oreilles]\n"));
    EXPECT_TRUE(window.EditorModified());
    window.btnEditorSaveClick();
    EXPECT_TRUE(dialogs_->ErrorBoxes.empty());
    EXPECT_TRUE(dialogs_->MessageBoxes.empty());
    EXPECT_TRUE(Read("grand.dat") == bytes.substr(0, offset) + "lapin\r\n  [rongeur \xE0 longues oreilles]\r\n" + bytes.substr(offset));
    // The typing is undone as one step, back to the text as loaded.
    window.rtxtEditor->undo();
    EXPECT_TRUE(window.rtxtEditor->toPlainText() == reference.toPlainText());
}

TEST_F(TIndexTest, EditorClosedWhileLoadingStopsTheLoad)
{
    utility::TfrmIndex& window = StartOn("grand.dat", LargeDictionary());
    window.mnuFileModifyClick();
    ASSERT_TRUE(window.EditorLoading());
    window.btnEditorCloseClick();
    EXPECT_TRUE(dialogs_->MessageBoxes.empty());
    EXPECT_FALSE(window.EditorShown());
    EXPECT_FALSE(window.EditorLoading());
    EXPECT_FALSE(BusyCursorShown());
    EXPECT_EQ(ListedWords().size(), static_cast<size_t>(LargeEntryCount));

    // Opened again, it loads whole.
    window.btnModifyClick();
    ASSERT_TRUE(WaitForEditorText(window));
    EXPECT_EQ(window.rtxtEditor->document()->blockCount(), 2 * LargeEntryCount + 1);
    EXPECT_FALSE(window.rtxtEditor->isReadOnly());
}
