/*
 * Tests the platform dialog layer: how Windows filter strings and message box flags are converted,
 * the Qt-backed TQtDialogs message, error, file and colour dialogs, and the scripted fake. Each
 * test that opens a real Qt dialog first arms AnswerNextDialog and then makes the blocking call. A
 * polling timer finds the modal widget, records what it shows, and accepts or closes it, so the
 * call returns with a result the test can check. The fake test instead queues its answers in
 * advance and checks the recorded questions afterwards.
 */
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Windows1252.h"
#include "tests/support/FakeDialogs.h"
#include "TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Hands the next modal dialog to Answer once it is on screen. Answer must close it.
void AnswerNextDialog(std::function<void(QWidget*)> answer)
{
    // The timer is parented to the application, so it outlives this function. It keeps firing
    // inside the dialog's own modal event loop while the dialog call blocks the test.
    auto* timer = new QTimer(QApplication::instance());
    timer->setInterval(5);
    // Polls every 5 ms until a modal widget exists, because the dialog only becomes active after
    // the blocking call has begun.
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // The timer is stopped before the answer runs, so the handler fires once. It is freed
            // with deleteLater because it cannot be deleted safely inside its own timeout slot.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// Turns a path into native form and decodes it with Qt's file name codec, so it can be compared
// with what QFileDialog reports as its directory.
QString Native(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(NativePath(path)));
}

} // namespace

// Each "|"-separated pair becomes "description (patterns)". For example, "Images
// (*.bmp;*.jpg)|*.bmp; *.jpg;" gives "Images (*.bmp;*.jpg) (*.bmp *.jpg)": semicolons become
// spaces and the empty trailing pattern is dropped. "*.*" becomes "*", a description with no
// pattern is dropped, byte 0xE9 is read as é, and an empty string gives no filters.
TEST(Dialogs, WindowsFiltersBecomeQtNameFilters)
{
    const struct {
        const char* windows;
        QStringList qt;
    } cases[] = {
        {"Dictionnaire (*.dat)|*.dat|Tous les fichiers (*.*)|*.*",
         {"Dictionnaire (*.dat) (*.dat)", "Tous les fichiers (*.*) (*)"}},
        {"Dictionary|*.dat", {"Dictionary (*.dat)"}},
        {"Images (*.bmp;*.jpg)|*.bmp; *.jpg;|Pages|*.htm", {"Images (*.bmp;*.jpg) (*.bmp *.jpg)", "Pages (*.htm)"}},
        {"Dictionnaires|*.dat|Sans motif", {"Dictionnaires (*.dat)"}},
        {"Fichiers \xE9t\xE9|*.dat", {QString::fromUtf8("Fichiers été (*.dat)")}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtNameFilters(c.windows), c.qt) << c.windows;
}

TEST(Dialogs, ABoxClosedWithoutAButtonAnswersItsWayOut)
{
    // Closing a box offers Cancel when it has one, No for a plain yes/no box, and OK otherwise.
    // Icon bits never change the result.
    EXPECT_EQ(CloseAnswer(MB_OK), IDOK);
    EXPECT_EQ(CloseAnswer(MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(CloseAnswer(MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(CloseAnswer(MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(CloseAnswer(MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
}

TEST(Dialogs, QtMessageBoxShowsItsButtonsAndAnswersWithWindowsIds)
{
    const struct {
        int flags;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton pressed; // NoButton: Escape
        int answer;
    } cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Question, QMessageBox::Yes, IDYES},
        {MB_YESNOCANCEL, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon,
         QMessageBox::No, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon,
         QMessageBox::Cancel, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Question, QMessageBox::NoButton, IDCANCEL},
        {MB_OK | MB_ICONWARNING, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, IDOK},
        {MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::NoButton, IDOK},
        {MB_YESNO | MB_ICONINFORMATION, QMessageBox::Yes | QMessageBox::No, QMessageBox::Information,
         QMessageBox::No, IDNO},
        {MB_OKCANCEL | MB_ICONERROR, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical,
         QMessageBox::Cancel, IDCANCEL},
    };
    // For every flag combination the handler records the buttons, title, text and icon that Qt
    // shows, then presses the scripted button or rejects the box.
    for (const auto& c : cases) {
        QMessageBox::StandardButtons shown;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        AnswerNextDialog([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            // Any other modal widget is closed, so the blocking call still returns and the case
            // fails on its expectations instead of hanging.
            if (!box) {
                dialog->close();
                return;
            }
            shown = box->standardButtons();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            if (c.pressed == QMessageBox::NoButton)
                box->reject(); // what Escape does
            else
                box->button(c.pressed)->click();
        });
        // The text is given in Windows-1252 bytes (0xE9, 0xE0) and must appear as é and à. The
        // markup stays literal.
        const int answer = TQtDialogs().MessageBox("Le mot <b>existe</b> d\xE9j\xE0.", "Attention", c.flags, nullptr);
        EXPECT_EQ(answer, c.answer) << c.flags;
        EXPECT_EQ(shown, c.buttons) << c.flags;
        EXPECT_EQ(icon, c.icon) << c.flags;
        EXPECT_EQ(title, QStringLiteral("Attention"));
        EXPECT_EQ(text, QString::fromUtf8("Le mot <b>existe</b> déjà."));
    }
}

TEST(Dialogs, QtMessageBoxShowsMarkupAsText)
{
    // The value starts at AutoText, so only a box set to plain text passes.
    Qt::TextFormat format = Qt::AutoText;
    AnswerNextDialog([&](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            format = box->textFormat();
        dialog->close();
    });
    TQtDialogs().MessageBox("<i>mot</i>", "Information", MB_OK, nullptr);
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(Dialogs, QtMessageBoxShowsAPathInItsOwnLetters)
{
    QString text;
    AnswerNextDialog([&](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            text = box->text();
        dialog->close();
    });
    // The path is converted from Unicode to path bytes and must appear again as the same Unicode.
    // Its ł has no Windows-1252 form.
    TQtDialogs().MessageBox("Fichier introuvable : " + PathFromUnicode(QString::fromUtf8("/home/\xC5\x82ukasz/\xC3\xA9t\xC3\xA9.dat")),
                            "Lexorim", MB_OK, nullptr);
    EXPECT_EQ(text, QString::fromUtf8("Fichier introuvable : /home/\xC5\x82ukasz/\xC3\xA9t\xC3\xA9.dat"));
}

TEST(Dialogs, QtErrorBoxTakesTheApplicationTitle)
{
    // The display name is saved here and restored right after the call, so later tests see the
    // application's own name.
    const QString previous = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8("Le Jeu du Garvo"));
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    AnswerNextDialog([&](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
        }
        dialog->close();
    });
    TQtDialogs().ErrorBox("Table has too many Columns", nullptr);
    QGuiApplication::setApplicationDisplayName(previous);
    EXPECT_EQ(title, QStringLiteral("Le Jeu du Garvo"));
    EXPECT_EQ(text, QStringLiteral("Table has too many Columns"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

// The fixture fills a folder with two empty .dat files, one named in Windows-1252 bytes (Été.dat).
// Request() builds an open request that starts in that folder.
class QtFileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.WriteRaw("Animaux.dat", "");
        folder_.WriteRaw("\xC9t\xE9.dat", "");
    }

    TFileDialogRequest Request() const
    {
        TFileDialogRequest request;
        request.Title = "Ouvrir un dictionnaire";
        request.Filter = "Dictionnaire (*.dat)|*.dat|Tous les fichiers (*.*)|*.*";
        request.InitialDir = folder_.Path();
        return request;
    }

    TTestFolder folder_;
};

TEST_F(QtFileDialogs, OpenDialogShowsTheRequestAndReturnsTheChosenFile)
{
    TFileDialogRequest request = Request();
    // FilterIndex counts from 1: index 2 selects the second shown filter, "Tous les fichiers".
    request.FilterIndex = 2;
    request.FileName = "\xC9t\xE9.dat";
    QString title, directory, selectedFilter;
    QStringList filters, shownFilters, patterns;
    AnswerNextDialog([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (!dialog) {
            widget->close();
            return;
        }
        title = dialog->windowTitle();
        // A slash is appended because the expected directory is built from folder_.Path() and
        // compared in that form.
        directory = dialog->directory().absolutePath() + QLatin1Char('/');
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        // The file model's own filters show the pattern actually applied, "*" for "*.*".
        if (const auto* model = dialog->findChild<QFileSystemModel*>())
            patterns = model->nameFilters();
        if (const auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < combo->count(); ++i)
                shownFilters << combo->itemText(i).trimmed();
        // Accepting without typing returns the proposed FileName joined to InitialDir.
        static_cast<QDialog*>(dialog)->accept(); // the proposed name
    });
    const std::optional<std::string> chosen = TQtDialogs().GetOpenFileName(request, nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, folder_.Path("\xC9t\xE9.dat"));
    EXPECT_EQ(title, QStringLiteral("Ouvrir un dictionnaire"));
    EXPECT_EQ(directory, Native(folder_.Path()));
    EXPECT_EQ(filters, QtNameFilters(request.Filter));
    // The user reads the descriptions as written; "*.*" lists every file, as on Windows.
    EXPECT_EQ(shownFilters, (QStringList{"Dictionnaire (*.dat)", "Tous les fichiers (*.*)"}));
    EXPECT_EQ(selectedFilter, shownFilters.value(1));
    EXPECT_EQ(patterns, QStringList{"*"});
}

TEST_F(QtFileDialogs, ChosenNameInAnyLettersIsReturnedAsAPath)
{
    // A Cyrillic name cannot be written in Windows-1252, so it reaches the dialog only as path
    // bytes and must come back as the same path.
    const std::string name = PathFromUnicode(QString::fromUtf8("\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB0.dat")); // Слова
    folder_.WriteRaw(name, "");
    TFileDialogRequest request = Request();
    request.FileName = name;
    AnswerNextDialog([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    const std::optional<std::string> chosen = TQtDialogs().GetOpenFileName(request, nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, folder_.Path(name));
    EXPECT_TRUE(FileExists(*chosen));
}

TEST_F(QtFileDialogs, CancelledDialogsReturnNothing)
{
    // Closing either kind of dialog counts as cancelling and gives an empty optional.
    for (const bool save : {false, true}) {
        AnswerNextDialog([](QWidget* dialog) { dialog->close(); });
        const TFileDialogRequest request = Request();
        TQtDialogs dialogs;
        EXPECT_FALSE(save ? dialogs.GetSaveFileName(request, nullptr) : dialogs.GetOpenFileName(request, nullptr));
    }
}

TEST_F(QtFileDialogs, SaveDialogAddsTheDefaultExtension)
{
    TFileDialogRequest request = Request();
    request.DefaultExt = ".dat";
    // The name typed has no extension, so the expected result gains DefaultExt ".dat".
    AnswerNextDialog([](QWidget* widget) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QStringLiteral("Nouveau"));
            static_cast<QDialog*>(dialog)->accept();
        }
        widget->close();
    });
    EXPECT_EQ(TQtDialogs().GetSaveFileName(request, nullptr), folder_.Path("Nouveau.dat"));
}

TEST(Dialogs, QtColorDialogStartsAtTheGivenColourAndReturnsTheChosenOne)
{
    QColor shownAtStart;
    AnswerNextDialog([&](QWidget* widget) {
        if (auto* dialog = qobject_cast<QColorDialog*>(widget)) {
            shownAtStart = dialog->currentColor();
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        }
        widget->close();
    });
    // TColor keeps red in the low byte: 0x563412 means R 0x12, G 0x34, B 0x56, matching the colour
    // the handler picked.
    EXPECT_EQ(TQtDialogs().ChooseColor(0x00FFFF, nullptr), std::optional<TColor>(0x563412));
    EXPECT_EQ(shownAtStart, QColor(0xFF, 0xFF, 0x00)); // 0x00FFFF is yellow: blue in the high byte

    // Closing the colour dialog without accepting gives no colour.
    AnswerNextDialog([](QWidget* widget) { widget->close(); });
    EXPECT_FALSE(TQtDialogs().ChooseColor(0, nullptr));
}

// A box or dialog that names no owner belongs to the window the player is in, so that the window
// manager keeps it above that window.
TEST(Dialogs, QtBoxesThatNameNoOwnerBelongToTheActiveWindow)
{
    const struct {
        const char* What;
        std::function<void()> Show;
    } cases[] = {
        {"message box", [] { TQtDialogs().MessageBox("Aide introuvable", "Le Jeu du Garvo", MB_OK, nullptr); }},
        {"error box", [] { TQtDialogs().ErrorBox("Aide introuvable", nullptr); }},
        {"colour dialog", [] { TQtDialogs().ChooseColor(0, nullptr); }},
    };
    // The window is shown once and activated again for each case, because the previous dialog took
    // the active state away from it.
    QWidget window;
    window.show();
    for (const auto& c : cases) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.What;
        QWidget* owner = nullptr;
        // The dialog's parent widget is its owner. Each call passes nullptr, so any owner must
        // come from the active window.
        AnswerNextDialog([&owner](QWidget* dialog) {
            owner = dialog->parentWidget();
            dialog->close();
        });
        c.Show();
        EXPECT_EQ(owner, &window) << c.What;
    }
}

TEST(Dialogs, FakeAnswersFromItsScriptsAndRecordsTheQuestions)
{
    // The fake is installed for this scope. Each list of answers is used in order, one answer per
    // call of its kind.
    TScopedFakeDialogs dialogs;
    dialogs->MessageBoxAnswers = {IDNO, IDYES};
    dialogs->FileAnswers = {std::nullopt, std::string("/dic/Animaux.dat")};
    dialogs->ColorAnswers = {0x0000FF};

    EXPECT_EQ(MessageBox("Enregistrer ?", "Information", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox("Enregistrer ?", "Information", MB_YESNOCANCEL), IDYES);
    // Once the script is used up, a message box answers as CloseAnswer would for its flags: Cancel
    // here, OK on the next line.
    EXPECT_EQ(MessageBox("Enregistrer ?", "Information", MB_YESNOCANCEL), IDCANCEL); // script run out
    EXPECT_EQ(MessageBox("Le mot existe", "Attention", MB_OK), IDOK);
    ErrorBox("Table has too many Columns");

    TFileDialogRequest request;
    request.Title = "Ouvrir";
    // Open and save share one queue of file answers: first nothing, then the path, then nothing
    // once the queue is empty.
    EXPECT_FALSE(GetOpenFileName(request));
    EXPECT_EQ(GetSaveFileName(request), std::optional<std::string>("/dic/Animaux.dat"));
    EXPECT_FALSE(GetOpenFileName(request));

    EXPECT_EQ(ChooseColor(0x00FFFF), std::optional<TColor>(0x0000FF));
    // The single colour answer is already used, so this call gets nothing, though it is still
    // recorded.
    EXPECT_FALSE(ChooseColor(0x0000FF));

    // Boxes asked after the script ran out are recorded too, so there are four, while error boxes
    // are kept in a separate list.
    ASSERT_EQ(dialogs->MessageBoxes.size(), 4u);
    EXPECT_EQ(dialogs->MessageBoxes[0].Flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(dialogs->MessageBoxes[3].Text, "Le mot existe");
    EXPECT_EQ(dialogs->MessageBoxes[3].Caption, "Attention");
    EXPECT_EQ(dialogs->ErrorBoxes, std::vector<std::string>{"Table has too many Columns"});
    ASSERT_EQ(dialogs->FileDialogs.size(), 3u);
    EXPECT_FALSE(dialogs->FileDialogs[0].Save);
    EXPECT_TRUE(dialogs->FileDialogs[1].Save);
    EXPECT_EQ(dialogs->FileDialogs[2].Request.Title, "Ouvrir");
    EXPECT_EQ(dialogs->ColorDialogs, (std::vector<TColor>{0x00FFFF, 0x0000FF}));
}
