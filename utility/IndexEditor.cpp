// The raw editor of a whole dictionary file, the menus that change with it, the questions asked
// before unsaved text is lost, and the pop-up menu shared by the definition view and the editor.
#include "utility/Index.h"

#include "htmlview/HtmlView.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileFailure.h"
#include "platform/FileSystem.h"
#include "platform/Windows1252.h"
#include "utility/DictionaryEdits.h"
#include "utility/EditorTextLoad.h"
#include "utility/unitAbout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace utility {

namespace {

// The editor shows lines; the file is written back with CR LF after each, so a lone CR or LF
// of a file written elsewhere comes back as CR LF, the line end of the format. One pass over the
// bytes: replacing within a large text moves its tail at every line.
QString EditorText(const std::string& fileBytes)
{
    std::string lines;
    lines.reserve(fileBytes.size());
    for (size_t i = 0; i < fileBytes.size(); ++i)
        if (fileBytes[i] != '\r' || i + 1 == fileBytes.size() || fileBytes[i + 1] != '\n')
            lines.push_back(fileBytes[i]);
    return platform::AnsiToUnicode(lines);
}

// The editor's raw text (non-breaking spaces kept) with CR LF line ends, in Windows-1252; text
// it cannot hold raises Unencodable, the player's words for it.
std::string FileBytes(const QPlainTextEdit& editor, const std::string& unencodable)
{
    QString text = editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'))
        .replace(QLatin1String("\n"), QLatin1String("\r\n"));
    std::string bytes;
    if (!platform::UnicodeToAnsi(text, bytes))
        throw platform::EInOutError(unencodable);
    return bytes;
}

} // namespace

bool TfrmIndex::EditorShown() const
{
    return rtxtEditor->isVisibleTo(this);
}

bool TfrmIndex::EditorModified() const
{
    return rtxtEditor->document()->isModified();
}

bool TfrmIndex::EditorLoading() const
{
    return editorLoad_ && !editorLoad_->Done();
}

void TfrmIndex::ShowEditor(bool show)
{
    if (!show)
        editorLoad_.reset();
    rtxtEditor->document()->setModified(false);
    for (QWidget* part : std::initializer_list<QWidget*>{rtxtEditor, framEditor}) {
        part->setEnabled(show);
        part->setVisible(show);
    }
    btnEditorClose->setEnabled(show);
    btnEditorSave->setEnabled(false);
    bvLine2->setVisible(!show);
    EnableDictionaryControls(!show);
    if (show) {
        UpdateCursorPos();
        SetStatusPanel(2, "");
        rtxtEditor->setFocus();
    }
    SetStatusPanel(1, CurrentDictionary.Name);
    UpdateFileMenu();
}

bool TfrmIndex::SaveEditorText(const std::string& path, bool overwrite)
{
    dictionary::TFileState saved;
    // Leaves the index for the next opening to rebuild.
    if (!ReplaceEditedFile(path, FileBytes(*rtxtEditor, Texts().UnencodableText), overwrite ? std::nullopt : editorStamp_,
                           saved))
        return false;
    editorStamp_ = saved;
    rtxtEditor->document()->setModified(false);
    btnEditorSave->setEnabled(false);
    UpdateFileMenu();
    return true;
}

bool TfrmIndex::TrySaveEditor()
{
    try {
        if (SaveEditorText(EditorFileName, false))
            return true;
        // A word another program added since the editor read the file would be lost.
        switch (platform::MessageBox(Texts().ChangedMeanwhileText, Texts().WarningText,
                                     platform::MB_YESNOCANCEL | platform::MB_ICONWARNING, this)) {
        case platform::IDYES:
            LoadEditorFile(EditorFileName);
            return true;
        case platform::IDNO:
            return SaveEditorText(EditorFileName, true);
        default:
            return false;
        }
    } catch (const std::exception& error) {
        platform::ErrorBox(platform::FailureMessage(error, Texts().Failures), this);
        return false;
    }
}

void TfrmIndex::LoadEditorFile(const std::string& path)
{
    const platform::TBusyCursor busy;
    const TEditedFile file = ReadEditedFile(path);
    EditorFileName = path;
    editorStamp_ = file.Stamp;
    editorLoad_.reset();
    editorLoad_ = std::make_unique<TEditorTextLoad>(rtxtEditor, EditorText(file.Bytes));
    ShowEditor(true);
}

void TfrmIndex::mnuFileModifyClick()
{
    if (!CurrentDictionary.FileName.empty()) {
        LoadEditorFile(CurrentDictionary.FileName);
        return;
    }
    platform::TFileDialogRequest request;
    request.Title = Texts().OpenDialogTitle;
    request.Filter = Texts().DialogFilter;
    request.InitialDir = LastPath;
    const std::optional<std::string> chosen = platform::GetOpenFileName(request, this);
    if (!chosen)
        return;
    lastChosenFile_ = *chosen;
    LoadEditorFile(*chosen);
}

void TfrmIndex::btnModifyClick()
{
    if (!CurrentDictionary.FileName.empty())
        LoadEditorFile(CurrentDictionary.FileName);
}

void TfrmIndex::btnEditorSaveClick()
{
    TrySaveEditor();
}

void TfrmIndex::ReloadAfterEditor()
{
    // A file chosen for the editor while no dictionary was open is opened now.
    if (CurrentDictionary.FileName.empty())
        OpenDictionaryFile(EditorFileName);
    else
        LoadDictionaryIntoWindow(CurrentDictionary);
}

bool TfrmIndex::ConfirmEditorClose(int icon)
{
    if (!EditorShown() || !EditorModified())
        return true;
    switch (platform::MessageBox(Texts().SaveQuestionText, "Information", platform::MB_YESNOCANCEL | icon, this)) {
    case platform::IDYES:
        return TrySaveEditor();
    case platform::IDNO:
        return true;
    default:
        return false;
    }
}

void TfrmIndex::btnEditorCloseClick()
{
    if (!ConfirmEditorClose(platform::MB_ICONQUESTION))
        return;
    ShowEditor(false);
    ReloadAfterEditor();
}

void TfrmIndex::mnuFileQuitClick()
{
    if (!ConfirmEditorClose(0))
        return;
    quitting_ = true;
    close();
    quitting_ = false;
}

void TfrmIndex::closeEvent(QCloseEvent* event)
{
    if (!quitting_ && !ConfirmEditorClose(platform::MB_ICONQUESTION)) {
        event->ignore();
        return;
    }
    try {
        SaveSettings();
    } catch (const platform::EInOutError& error) {
        platform::ErrorBox(platform::FailureMessage(error, Texts().Failures), this);
    }
    event->accept();
}

void TfrmIndex::rtxtEditorChange()
{
    btnEditorSave->setEnabled(EditorModified());
    UpdateFileMenu();
}

void TfrmIndex::UpdateCursorPos()
{
    const QTextCursor cursor = rtxtEditor->textCursor();
    QTextCursor start(rtxtEditor->document());
    start.setPosition(cursor.selectionStart());
    const std::string position = FormatCursorPosition(Texts(), start.blockNumber() + 1, start.positionInBlock() + 1);
    rtxtEditor->setStatusTip(platform::AnsiToUnicode(position));
    if (rtxtEditor->underMouse())
        SetStatusPanel(0, position);
}

// New, Open and Modify belong to browsing, Save and Close to editing; a hidden command is also
// disabled, so its key cannot reach it.
void TfrmIndex::UpdateFileMenu()
{
    const bool editing = EditorShown();
    for (QAction* browsing : {mnuFileNew, mnuFileOpen, mnuFileModify}) {
        browsing->setVisible(!editing);
        browsing->setEnabled(!editing);
    }
    mnuFileSave->setVisible(editing);
    mnuFileSave->setEnabled(editing && EditorModified());
    mnuFileClose->setVisible(editing);
    mnuFileClose->setEnabled(editing);
}

void TfrmIndex::mnuFileClick()
{
    UpdateFileMenu();
}

void TfrmIndex::mnuHelpClick()
{
    if (!CurrentDictionary.FileName.empty())
        mnuHelpDictionaryInfo->setEnabled(!EditorShown());
}

void TfrmIndex::mnuHelpAboutClick()
{
    if (frmAbout != nullptr)
        frmAbout->exec();
}

void TfrmIndex::mnuHtmlPopup()
{
    if (EditorShown()) {
        mnuHtmlPaste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
        const bool selection = rtxtEditor->textCursor().hasSelection();
        mnuHtmlCut->setEnabled(selection);
        mnuHtmlCopySelection->setEnabled(selection);
    } else {
        mnuHtmlPaste->setEnabled(false);
        mnuHtmlCut->setEnabled(false);
        mnuHtmlCopySelection->setEnabled(htmlViewer->SelLength() != 0);
    }
    mnuHtmlCopy->setEnabled(true);
}

void TfrmIndex::mnuHtmlCutClick()
{
    if (EditorShown())
        rtxtEditor->cut();
}

void TfrmIndex::mnuHtmlCopyClick()
{
    htmlViewer->SelectAll();
    htmlViewer->CopyToClipboard();
    htmlViewer->SetSelLength(0);
}

void TfrmIndex::mnuHtmlCopySelectionClick()
{
    if (EditorShown())
        rtxtEditor->copy();
    else
        htmlViewer->CopyToClipboard();
}

void TfrmIndex::mnuHtmlPasteClick()
{
    if (EditorShown() && !QGuiApplication::clipboard()->text().isEmpty())
        rtxtEditor->paste();
}

} // namespace utility
