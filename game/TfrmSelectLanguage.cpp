/*
 * Lets the player pick a language: it lists each folder of the standard theme that holds a flag
 * picture, drawing each row as its flag followed by the folder name, and shows a button captioned
 * in that language once a row is selected. The button, Escape and any other close all go through
 * closeEvent, which keeps the dialog open while nothing is selected; otherwise it saves the
 * standard theme and the chosen language to the settings file and accepts the dialog. Flags,
 * captions and rows are filled in one loop, so a row's index finds its flag and caption.
 */
#include "game/TfrmSelectLanguage.h"

#include "game/LanguageTexts.h"
#include "game/ThemeLoader.h"
#include "game/WindowPlacement.h"
#include "game/globalDefs.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileFailure.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "platform/WindowControls.h"
#include "platform/Windows1252.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace game {

namespace {

// The flag is drawn 24 by 16 at the row's left edge, one pixel down; the text starts at 28,
// leaving a 4-pixel gap after the flag.
constexpr int FlagWidth = 24;
constexpr int FlagHeight = 16;
constexpr int TextIndent = 28;
const std::string StandardTheme = "Standard";

// Each item: its flag, then its name, on the list's colours.
class TLanguageItemDelegate : public QStyledItemDelegate {
public:
    explicit TLanguageItemDelegate(TfrmSelectLanguage* form) : QStyledItemDelegate(form), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& colors = option.palette;
        painter->fillRect(r, selected ? colors.color(QPalette::Highlight) : colors.color(QPalette::Base));
        // A row beyond the flag list gets its text but no flag.
        const size_t row = static_cast<size_t>(index.row());
        if (row < form_->ilFlags.size())
            painter->drawPixmap(QRect(r.left(), r.top() + 1, FlagWidth, FlagHeight), form_->ilFlags[row],
                                QRect(0, 0, FlagWidth, FlagHeight));
        painter->setPen(selected ? colors.color(QPalette::HighlightedText) : colors.color(QPalette::Text));
        painter->drawText(r.adjusted(TextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every row has the same fixed height, whatever the style suggests; only the width comes
        // from the base delegate.
        return {QStyledItemDelegate::sizeHint(option, index).width(), TfrmSelectLanguage::ItemHeight};
    }

private:
    TfrmSelectLanguage* form_;
};

} // namespace

TfrmSelectLanguage::TfrmSelectLanguage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSelectLanguage"));
    setWindowTitle(QStringLiteral("Language selection"));
    setFixedSize(ClientWidth, ClientHeight);

    imgVelmora = new QLabel(this);
    imgVelmora->setObjectName(QStringLiteral("imgVelmora"));
    imgVelmora->setPixmap(QPixmap(QStringLiteral(":/language/imgVelmora.png")));
    imgVelmora->setGeometry(0, 0, 145, 192);

    lbLanguages = new QListWidget(this);
    lbLanguages->setObjectName(QStringLiteral("lbLanguages"));
    lbLanguages->setGeometry(147, 0, 169, 161);
    lbLanguages->setItemDelegate(new TLanguageItemDelegate(this));
    lbLanguages->setUniformItemSizes(true);
    platform::UseInfoBackground(lbLanguages, {QPalette::Base});

    btnSelect = new QPushButton(this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setGeometry(147, 163, 169, 29);
    // The button stays hidden until a selection gives it the language's own caption.
    btnSelect->setEnabled(false);
    btnSelect->hide();

    connect(lbLanguages, &QListWidget::itemSelectionChanged, this, &TfrmSelectLanguage::lbLanguagesClick);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectLanguage::btnSelectClick);
    EnumLanguages();
    CenterOnScreen(this);
}

void TfrmSelectLanguage::EnumLanguages()
{
    StartCaptions.clear();
    ilFlags.clear();
    lbLanguages->clear();
    const QDir themeFolder(platform::QtFileName(ThemesFolder + StandardTheme));
    const QStringList folders =
        themeFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& folderName : folders) {
        const std::string folder = ThemesFolder + StandardTheme + "/" + platform::PathFromUnicode(folderName);
        // A folder without a flag is skipped entirely, adding neither picture, caption nor row,
        // which keeps the three lists aligned.
        if (!platform::FileExists(FindInFolder(folder, "flag.bmp")))
            continue;
        ilFlags.push_back(ReadPicture(folder + "/flag.bmp"));
        StartCaptions.push_back(StartCaption(folder + "/language.ini"));
        lbLanguages->addItem(folderName);
    }
}

void TfrmSelectLanguage::lbLanguagesClick()
{
    const int row = lbLanguages->currentRow();
    // The current row can remain after the selection is cleared, so an unselected current item
    // counts as no choice.
    if (row < 0 || !lbLanguages->currentItem()->isSelected())
        return;
    btnSelect->setText(platform::AnsiToUnicode(StartCaptions.at(static_cast<size_t>(row))));
    btnSelect->setEnabled(true);
    btnSelect->show();
}

void TfrmSelectLanguage::btnSelectClick()
{
    // Closing runs closeEvent, which does the saving.
    close();
}

void TfrmSelectLanguage::FormClose()
{
    // closeEvent calls this only when an item is selected.
    const std::string language = platform::PathFromUnicode(lbLanguages->currentItem()->text());
    // A choice that cannot be kept is said in the language chosen.
    LoadFailureTexts(TThemeFiles({}, ThemesFolder + StandardTheme + "/" + language));
    platform::TIniFile settings(SettingsFilePath);
    settings.WriteString("Theme", "Name", StandardTheme);
    settings.WriteString("Theme", "Language", language);
    settings.UpdateFile();
}

void TfrmSelectLanguage::closeEvent(QCloseEvent* event)
{
    // With no choice the close is ignored and the dialog stays up.
    if (lbLanguages->selectedItems().isEmpty()) {
        event->ignore();
        return;
    }
    try {
        // The failure texts are loaded before the settings are written, so a write failure is
        // reported in the chosen language.
        FormClose();
    } catch (const platform::EInOutError& error) {
        // A settings file that cannot be written must not keep the player here: the game
        // starts in its default language and asks again next time.
        platform::ErrorBox(platform::FailureMessage(error), this);
    }
    event->accept();
    // Finishing with Accepted makes every successful close, Escape included, report acceptance to
    // the caller.
    done(QDialog::Accepted);
}

void TfrmSelectLanguage::reject()
{
    // Escape goes through close, so it too needs a selection and saves it.
    close();
}

} // namespace game
