#pragma once
// A long text put into a plain-text editor a part at a time: the first part at once, the rest
// between turns of the event loop, so that the window shows the text at once and stays live
// while a large dictionary loads. Meanwhile the editor is read-only, the busy cursor is shown and
// no undo step is recorded; at the end the editor holds the whole text unmodified, its caret
// where setPlainText leaves it, and edits and undo work as after setPlainText.
#include "platform/BusyCursor.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QPlainTextEdit;

namespace utility {

class TEditorTextLoad : public QObject {
public:
    // Puts the first part of Text (lines separated by LF) into Editor at once and the rest later.
    TEditorTextLoad(QPlainTextEdit* editor, QString text);
    // A load not done by then stops where it is, leaving the editor editable.
    ~TEditorTextLoad() override;
    TEditorTextLoad(const TEditorTextLoad&) = delete;
    TEditorTextLoad& operator=(const TEditorTextLoad&) = delete;

    bool Done() const { return done_; }

private:
    // The text from Loaded up to the first line end at or past a part's length.
    QStringView NextPart() const;
    void AppendNextPart();
    // Leaves the editor editable and lets the text go; the load is done, whole or not.
    void Finish();

    QPlainTextEdit* editor_;
    QString text_;
    qsizetype loaded_ = 0;
    bool done_ = false;
    QTimer timer_;
    std::optional<platform::TBusyCursor> busy_;
};

} // namespace utility
