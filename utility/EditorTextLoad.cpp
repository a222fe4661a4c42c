#include "utility/EditorTextLoad.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace utility {

namespace {

// Each line costs the editor's document a few microseconds: a part of this many characters
// (some 8,000 dictionary lines) keeps every turn of the event loop short.
constexpr qsizetype PartLength = 256 * 1024;

} // namespace

TEditorTextLoad::TEditorTextLoad(QPlainTextEdit* editor, QString text) : editor_(editor), text_(std::move(text))
{
    const QStringView first = NextPart();
    loaded_ = first.size();
    editor_->setPlainText(first.toString());
    if (loaded_ == text_.size()) {
        Finish();
        return;
    }
    busy_.emplace();
    editor_->setReadOnly(true);
    editor_->document()->setUndoRedoEnabled(false);
    connect(&timer_, &QTimer::timeout, this, &TEditorTextLoad::AppendNextPart);
    timer_.start(0);
}

TEditorTextLoad::~TEditorTextLoad()
{
    if (!Done())
        Finish();
}

QStringView TEditorTextLoad::NextPart() const
{
    const QStringView rest = QStringView(text_).mid(loaded_);
    if (rest.size() <= PartLength)
        return rest;
    const qsizetype lineEnd = rest.indexOf(QLatin1Char('\n'), PartLength - 1);
    return lineEnd < 0 ? rest : rest.left(lineEnd + 1);
}

void TEditorTextLoad::AppendNextPart()
{
    const QStringView part = NextPart();
    // Every part but the last ends a line, so the next begins the document's last, empty block.
    QTextCursor end(editor_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(part.toString());
    loaded_ += part.size();
    editor_->document()->setModified(false);
    if (loaded_ == text_.size())
        Finish();
}

void TEditorTextLoad::Finish()
{
    timer_.stop();
    text_ = QString();
    done_ = true;
    editor_->document()->setUndoRedoEnabled(true);
    editor_->setReadOnly(false);
    busy_.reset();
}

} // namespace utility
