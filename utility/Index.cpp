// The main window's construction (controls, editor, menus), its keys, its settings and language,
// and the state of the controls and the status bar.
#include "utility/Index.h"

#include "dictionary/fileLib.h"
#include "htmlview/HtmlView.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/QtCanvas.h"
#include "platform/QtTranslations.h"
#include "platform/WindowControls.h"
#include "platform/Windows1252.h"
#include "utility/DictionaryEdits.h"
#include "utility/EditorTextLoad.h"
#include "utility/UtilityResources.h"
#include "utility/unitUserList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <cmath>
#include <QToolButton>

namespace utility {

// Only the destructor touches it here: it is cleared there when it still names the window being
// destroyed, so it does not keep pointing at a deleted window.
TfrmIndex* frmIndex = nullptr;

namespace {

// The client area's fixed size. The control geometries below are laid out to fill it exactly: the
// status bar starts at y 502 and is 20 high, ending at 522.
constexpr int ClientWidth = 628;
constexpr int ClientHeight = 522;
// Pixel widths of the status-bar panels, taken in sbPanels order. The creation loop indexes this
// array by sbPanels' positions, so it needs at least as many entries as sbPanels has (three).
constexpr int PanelWidths[] = {240, 120, 180};
// The ini section under which LoadSettings and SaveSettings keep the interface language and the
// last folder used.
const char* const SettingsSection = "Lexorim";

// Gives the object a name and hands the same pointer back, so creation reads as one expression.
// ApplyControlTexts later finds each control by this name through findChild, so a control created
// without a name gets no caption or hint.
template <class T>
T* Named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// Black or white, whichever stands out more from Background (contrast of relative luminance).
QColor ReadableTextOn(const QColor& background)
{
    // Converts an sRGB channel in 0..1 to linear light. For example, 0.5 becomes ((0.5 + 0.055) /
    // 1.055)^2.4, which is about 0.214; values at or below 0.03928 take the straight division
    // instead.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(background.redF()) + 0.7152 * linear(background.greenF())
                             + 0.0722 * linear(background.blueF());
    // Both values are contrast ratios of the form (lighter + 0.05) / (darker + 0.05). Mid grey
    // (0.5 on each channel) has luminance 0.214, giving 5.28 against black and 3.98 against white,
    // so the text is black. A tie also goes to black.
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    return againstBlack >= againstWhite ? QColor(Qt::black) : QColor(Qt::white);
}

QFrame* NewBevel(QWidget* parent, const char* name, QFrame::Shape shape)
{
    auto* bevel = Named(new QFrame(parent), name);
    bevel->setFrameShape(shape);
    bevel->setFrameShadow(QFrame::Sunken);
    return bevel;
}

QPushButton* NewButton(QWidget* parent, const char* name)
{
    return Named(new QPushButton(parent), name);
}

// The hint becomes the status tip as well, so event() shows it in the first status panel while the
// mouse is over the flag.
QToolButton* NewFlagButton(QWidget* parent, const char* name, const char* picture, const char* hint)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setIcon(QIcon(QString::fromLatin1(picture)));
    button->setIconSize(QSize(21, 15));
    button->setToolTip(QString::fromUtf8(hint));
    button->setStatusTip(button->toolTip());
    return button;
}

// With the default empty key sequence the action has no shortcut; without a picture it has no
// icon.
QAction* NewAction(QObject* parent, const char* name, const char* picture = nullptr,
                   const QKeySequence& shortcut = QKeySequence())
{
    auto* action = Named(new QAction(parent), name);
    if (picture != nullptr)
        action->setIcon(QIcon(QString::fromLatin1(picture)));
    action->setShortcut(shortcut);
    return action;
}

// A fixed-pitch font, so the raw dictionary lines and the definition being typed line up column by
// column.
QPlainTextEdit* NewTextBox(QWidget* parent, const char* name)
{
    auto* box = Named(new QPlainTextEdit(parent), name);
    box->setFont(platform::WindowFont("Courier New", 13));
    return box;
}

} // namespace

// The order matters. The editor is built on the central widget that CreateControls makes.
// CreateMenus attaches actions to htmlViewer and rtxtEditor, so both must exist first. progress_
// needs prgBar. SetLanguage fills lblInfoText, so it must come after CreateEditor. It runs here
// with the default language; FormCreate runs it again once the settings are read.
TfrmIndex::TfrmIndex(std::string programFolder, QWidget* parent)
    : QMainWindow(parent), ProgramFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmIndex"));
    InitUtilityResources();
    setFont(platform::WindowFont("MS Sans Serif", 11));
    CreateControls();
    CreateEditor();
    CreateMenus();
    PlaceControls();
    ConnectControls();
    PreviewKeys();
    progress_ = std::make_unique<platform::TQtProgress>(prgBar);
    SetLanguage(LanguageCode);
    UpdateFileMenu();
}

// UserList is shared and not owned by the window. It is emptied only when it is bound to this
// window's paint box, so another window's list stays as it is.
TfrmIndex::~TfrmIndex()
{
    // The list refers to controls that go with the window.
    if (UserList.PaintBox == pbList)
        UserList = TUserList();
    if (frmIndex == this)
        frmIndex = nullptr;
}

// The controls are children of a bare central widget and are placed by PlaceControls with fixed
// geometry; no layout is used.
void TfrmIndex::CreateControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);

    bvLine1 = NewBevel(client, "bvLine1", QFrame::HLine);
    lblSearch = Named(new QLabel(client), "lblSearch");
    edtList = Named(new QLineEdit(client), "edtList");
    lblSearch->setBuddy(edtList);
    seList = Named(new QSpinBox(client), "seList");
    // Empty ranges until a dictionary's words fill the list.
    seList->setRange(0, 0);

    htmlViewer = Named(new htmlview::THtmlView(client), "htmlViewer");
    htmlViewer->SetScrollBars(htmlview::TScrollStyle::ssVertical);
    htmlViewer->SetBorderStyle(htmlview::THTMLBorderStyle::htSingle);
    htmlViewer->SetHistoryMaxCount(0);
    htmlViewer->SetDefFontName("MS Sans Serif");
    htmlViewer->SetDefPreFontName("Courier New");
    htmlViewer->SetDefFontSize(8);
    htmlViewer->SetViewImages(true);
    htmlViewer->SetNoSelect(false);
    // The viewer's default page background is the tooltip base colour, the same colour
    // UseInfoBackground gives the input controls.
    const QColor info = htmlViewer->palette().color(QPalette::ToolTipBase);
    htmlViewer->SetDefBackground(platform::RGB(info.red(), info.green(), info.blue()));

    bvList = NewBevel(client, "bvList", QFrame::Box);
    pbList = Named(new TPaintBox(client), "pbList");
    sbList = Named(new QScrollBar(Qt::Vertical, client), "sbList");
    sbList->setRange(1, 1);
    sbList->setValue(1);
    bvLine2 = NewBevel(client, "bvLine2", QFrame::HLine);

    lblAdd = Named(new QLabel(client), "lblAdd");
    edtAddWord = Named(new QLineEdit(client), "edtAddWord");
    // The box stops typing at MaxWordLength characters, the same limit CheckNewEntry applies to a
    // word.
    edtAddWord->setMaxLength(static_cast<int>(MaxWordLength));
    lblAdd->setBuddy(edtAddWord);
    memoAddWordDef = NewTextBox(client, "memoAddWordDef");
    memoAddWordDef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QWidget* input : std::initializer_list<QWidget*>{edtList, seList, pbList, edtAddWord, memoAddWordDef})
        platform::UseInfoBackground(input, {QPalette::Base, QPalette::Window});

    btnAddWord = NewButton(client, "btnAddWord");
    btnModify = NewButton(client, "btnModify");
    chkAutoLexorim = Named(new QCheckBox(client), "chkAutoLexorim");
    chkAutoLexorim->setChecked(true);
    btnLexorim = NewButton(client, "btnLexorim");
    btnInformation = NewButton(client, "btnInformation");
    btnFrench = NewFlagButton(client, "btnFrench", ":/lexorim/btnFrench.png", "Sélectionner l'interface en français");
    prgBar = Named(new QProgressBar(client), "prgBar");
    prgBar->setRange(0, 100);
    prgBar->setValue(0);
    prgBar->setTextVisible(false);
    btnEnglish = NewFlagButton(client, "btnEnglish", ":/lexorim/btnEnglish.png", "Select the english interface");
    btnQuit = NewButton(client, "btnQuit");

    // The bar is placed by hand at the bottom of the client area rather than installed as the main
    // window's status bar. For that reason event() has to route status tips to its first panel
    // itself.
    sbMain = Named(new QStatusBar(client), "sbMain");
    sbMain->setSizeGripEnabled(false);
    for (size_t i = 0; i < sbPanels.size(); ++i) {
        sbPanels[i] = new QLabel(sbMain);
        sbPanels[i]->setFrameShape(QFrame::Panel);
        sbPanels[i]->setFrameShadow(QFrame::Sunken);
        sbPanels[i]->setFixedWidth(PanelWidths[i]);
        sbMain->addWidget(sbPanels[i]);
    }

    // Fires once a second, on timListTimer, whenever something starts it.
    timList = Named(new QTimer(this), "timList");
    timList->setInterval(1000);

    // These stay disabled until a dictionary is loaded and EnableDictionaryControls turns them on.
    // btnLexorim is not in that function's list; chkAutoLexorimClick sets its state.
    for (QWidget* control : std::initializer_list<QWidget*>{edtList, seList, htmlViewer, pbList, sbList, edtAddWord,
                                                             memoAddWordDef, btnAddWord, btnModify, chkAutoLexorim,
                                                             btnLexorim, btnInformation})
        control->setEnabled(false);
}

// The editor and its frame begin hidden and disabled. They share the client area with the other
// controls and are only laid over them when shown.
void TfrmIndex::CreateEditor()
{
    QWidget* client = centralWidget();
    rtxtEditor = NewTextBox(client, "rtxtEditor");
    // No wrapping, so each file line shows as exactly one editor line and the horizontal bar
    // reaches long definitions.
    rtxtEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    rtxtEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rtxtEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both lie over the view, the add-word area and the list while they are shown.
    framEditor = Named(new QGroupBox(client), "framEditor");
    framEditor->setAutoFillBackground(true);
    btnEditorSave = NewButton(framEditor, "btnEditorSave");
    btnEditorClose = NewButton(framEditor, "btnEditorClose");
    lblInfo = Named(new QLabel(framEditor), "lblInfo");
    QFont underlined = lblInfo->font();
    underlined.setUnderline(true);
    lblInfo->setFont(underlined);
    lblInfoText = Named(new QLabel(framEditor), "lblInfoText");
    lblInfoText->setWordWrap(true);
    lblInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QWidget* part : std::initializer_list<QWidget*>{rtxtEditor, framEditor}) {
        part->setVisible(false);
        part->setEnabled(false);
    }
}

// The mnuHtml pop-up is never added to the menu bar. It opens only through the custom context-menu
// requests connected in ConnectControls.
void TfrmIndex::CreateMenus()
{
    mnuFile = Named(menuBar()->addMenu(QString()), "mnuFile");
    mnuFileNew = NewAction(this, "mnuFileNew", ":/lexorim/mnuFileNew.png", QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = NewAction(this, "mnuFileOpen", ":/lexorim/mnuFileOpen.png", QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileModify = NewAction(this, "mnuFileModify", ":/lexorim/mnuFileModify.png", QKeySequence(Qt::CTRL | Qt::Key_M));
    mnuFileSave = NewAction(this, "mnuFileSave", ":/lexorim/mnuFileSave.png", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileClose = NewAction(this, "mnuFileClose");
    mnuFileQuit = NewAction(this, "mnuFileQuit", ":/lexorim/mnuFileQuit.png");
    mnuFile->addActions({mnuFileNew, mnuFileOpen, mnuFileModify, mnuFileSave, mnuFileClose});
    mnuFile->addSeparator();
    mnuFile->addAction(mnuFileQuit);
    // The window holds them too, so their keys work while the menu is closed.
    addActions(mnuFile->actions());

    mnuHelp = Named(menuBar()->addMenu(QString()), "mnuHelp");
    mnuHelpDictionaryInfo = NewAction(this, "mnuHelpDictionaryInfo");
    // Disabled until a dictionary is open.
    mnuHelpDictionaryInfo->setEnabled(false);
    mnuHelpAbout = NewAction(this, "mnuHelpAbout");
    mnuHelp->addAction(mnuHelpDictionaryInfo);
    mnuHelp->addSeparator();
    mnuHelp->addAction(mnuHelpAbout);

    mnuHtml = Named(new QMenu(this), "mnuHtml");
    mnuHtmlCut = NewAction(this, "mnuHtmlCut", ":/lexorim/mnuHtmlCut.png", QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuHtmlCopy = NewAction(this, "mnuHtmlCopy", ":/lexorim/mnuHtmlCopy.png", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuHtmlCopySelection = NewAction(this, "mnuHtmlCopySelection");
    mnuHtmlPaste = NewAction(this, "mnuHtmlPaste", ":/lexorim/mnuHtmlPaste.png", QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuHtml->addActions({mnuHtmlCut, mnuHtmlCopy, mnuHtmlCopySelection, mnuHtmlPaste});
    // The pop-up's keys belong to the focused text control; the menu only shows them.
    for (QAction* action : mnuHtml->actions())
        action->setShortcutContext(Qt::WidgetShortcut);
    // The view has no keys of its own: there Ctrl+C is Copy all, as its menu shows.
    mnuHtmlCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    htmlViewer->addAction(mnuHtmlCopy);
    htmlViewer->setContextMenuPolicy(Qt::CustomContextMenu);
    rtxtEditor->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Absolute positions within the fixed client size. The editor (0,8 to 417,497) covers the view,
// the add-word box and the definition memo. The editor frame (424,4 to 625,441) covers the list
// and the command buttons down to Information.
void TfrmIndex::PlaceControls()
{
    bvLine1->setGeometry(0, 0, 634, 9);
    lblSearch->setGeometry(4, 8, 77, 13);
    edtList->setGeometry(80, 8, 333, 22);
    seList->setGeometry(424, 8, 201, 22);
    htmlViewer->setGeometry(0, 32, 413, 217);
    bvList->setGeometry(424, 32, 183, 217);
    pbList->setGeometry(424, 32, 182, 217);
    sbList->setGeometry(608, 32, 16, 217);
    bvLine2->setGeometry(0, 244, 634, 9);
    lblAdd->setGeometry(4, 260, 77, 13);
    edtAddWord->setGeometry(80, 256, 337, 22);
    memoAddWordDef->setGeometry(0, 280, 417, 217);
    btnAddWord->setGeometry(424, 260, 201, 25);
    btnModify->setGeometry(424, 296, 201, 25);
    chkAutoLexorim->setGeometry(424, 344, 201, 17);
    btnLexorim->setGeometry(424, 372, 201, 25);
    btnInformation->setGeometry(424, 416, 201, 25);
    btnFrench->setGeometry(424, 450, 23, 17);
    prgBar->setGeometry(450, 450, 152, 17);
    btnEnglish->setGeometry(602, 450, 23, 17);
    btnQuit->setGeometry(424, 472, 201, 25);
    sbMain->setGeometry(0, 502, 628, 20);
    rtxtEditor->setGeometry(0, 8, 417, 489);
    framEditor->setGeometry(424, 4, 201, 437);
    btnEditorSave->setGeometry(8, 16, 89, 25);
    btnEditorClose->setGeometry(104, 16, 89, 25);
    lblInfo->setGeometry(8, 48, 185, 13);
    lblInfoText->setGeometry(8, 72, 185, 353);

    centralWidget()->setFixedSize(ClientWidth, ClientHeight);
    // With the central widget fixed in size, this constraint keeps the main window fixed to it, so
    // it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // No maximize button is listed, only title, system menu, minimize and close.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Centres the window on the primary screen's work area; rect() already has the fixed size
    // here.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmIndex::ConnectControls()
{
    // The paint box draws the shared UserList, whichever window it was bound to by InitUserList.
    pbList->OnPaint = [](QPainter& painter) { PaintUserList(UserList, painter); };
    pbList->OnMouseUp = [this](Qt::MouseButton button, int x, int y) { pbListMouseUp(button, x, y); };
    connect(timList, &QTimer::timeout, this, &TfrmIndex::timListTimer);
    connect(seList, &QSpinBox::valueChanged, this, &TfrmIndex::seListChange);
    // When actionTriggered fires, Qt has already moved sliderPosition but has not yet updated
    // value(), so the new position is read from the slider.
    connect(sbList, &QScrollBar::actionTriggered, this, [this] { sbListScroll(sbList->sliderPosition()); });
    connect(btnAddWord, &QPushButton::clicked, this, &TfrmIndex::btnAddWordClick);
    connect(btnModify, &QPushButton::clicked, this, &TfrmIndex::btnModifyClick);
    connect(chkAutoLexorim, &QCheckBox::toggled, this, &TfrmIndex::chkAutoLexorimClick);
    connect(btnLexorim, &QPushButton::clicked, this, &TfrmIndex::btnLexorimClick);
    connect(btnInformation, &QPushButton::clicked, this, &TfrmIndex::mnuHelpDictionaryInfoClick);
    connect(btnFrench, &QToolButton::clicked, this, &TfrmIndex::btnFrenchClick);
    connect(btnEnglish, &QToolButton::clicked, this, &TfrmIndex::btnEnglishClick);
    connect(btnQuit, &QPushButton::clicked, this, &TfrmIndex::mnuFileQuitClick);
    connect(btnEditorSave, &QPushButton::clicked, this, &TfrmIndex::btnEditorSaveClick);
    connect(btnEditorClose, &QPushButton::clicked, this, &TfrmIndex::btnEditorCloseClick);
    connect(rtxtEditor, &QPlainTextEdit::textChanged, this, &TfrmIndex::rtxtEditorChange);
    // A text loaded in parts is marked unmodified after each part, once its change was told.
    connect(rtxtEditor, &QPlainTextEdit::modificationChanged, this, &TfrmIndex::rtxtEditorChange);
    connect(rtxtEditor, &QPlainTextEdit::cursorPositionChanged, this, &TfrmIndex::UpdateCursorPos);

    // Runs just before the File menu opens, so its items can be brought up to date each time.
    connect(mnuFile, &QMenu::aboutToShow, this, &TfrmIndex::mnuFileClick);
    connect(mnuFileNew, &QAction::triggered, this, &TfrmIndex::mnuFileNewClick);
    connect(mnuFileOpen, &QAction::triggered, this, &TfrmIndex::mnuFileOpenClick);
    connect(mnuFileModify, &QAction::triggered, this, &TfrmIndex::mnuFileModifyClick);
    // Save and Close in the menu run the same handlers as the editor frame's buttons.
    connect(mnuFileSave, &QAction::triggered, this, &TfrmIndex::btnEditorSaveClick);
    connect(mnuFileClose, &QAction::triggered, this, &TfrmIndex::btnEditorCloseClick);
    connect(mnuFileQuit, &QAction::triggered, this, &TfrmIndex::mnuFileQuitClick);
    connect(mnuHelp, &QMenu::aboutToShow, this, &TfrmIndex::mnuHelpClick);
    connect(mnuHelpDictionaryInfo, &QAction::triggered, this, &TfrmIndex::mnuHelpDictionaryInfoClick);
    connect(mnuHelpAbout, &QAction::triggered, this, &TfrmIndex::mnuHelpAboutClick);
    connect(mnuHtml, &QMenu::aboutToShow, this, &TfrmIndex::mnuHtmlPopup);
    connect(mnuHtmlCut, &QAction::triggered, this, &TfrmIndex::mnuHtmlCutClick);
    connect(mnuHtmlCopy, &QAction::triggered, this, &TfrmIndex::mnuHtmlCopyClick);
    connect(mnuHtmlCopySelection, &QAction::triggered, this, &TfrmIndex::mnuHtmlCopySelectionClick);
    connect(mnuHtmlPaste, &QAction::triggered, this, &TfrmIndex::mnuHtmlPasteClick);
    // The view and the raw editor share one pop-up, opened at the point that was clicked in
    // whichever of them asked.
    for (QWidget* owner : std::initializer_list<QWidget*>{htmlViewer, rtxtEditor})
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& pos) { mnuHtml->popup(owner->mapToGlobal(pos)); });

    htmlViewer->OnHotSpotClick = [this](htmlview::THtmlView*, const std::string& url, bool& handled) {
        htmlViewerHotSpotClick(url, handled);
    };
    htmlViewer->OnHotSpotCovered = [this](htmlview::THtmlView*, const std::string& url) {
        htmlViewerHotSpotCovered(url);
    };
}

// The window sees the keys before its controls: the list keys work from any control, also one
// made later (one of a definition's form). The application passes every event here first.
void TfrmIndex::PreviewKeys()
{
    // A filter on the application receives every event of every object before its receiver does.
    // eventFilter narrows that down to this window's focused control.
    qApp->installEventFilter(this);
}

bool TfrmIndex::eventFilter(QObject* watched, QEvent* event)
{
    // A key passes each parent as it propagates: only its first receiver, a control of this
    // window, counts.
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf keeps out keys typed in other top-level windows, such as dialogs. The key is
    // still passed on afterwards; FormKeyDown's answer does not consume it.
    if (event->type() == QEvent::KeyPress && watched == focus && isAncestorOf(focus)) {
        // The definition the key shows takes the control of the last one it was typed in with
        // it: then nothing is left to take the key.
        const QPointer<QObject> receiver(watched);
        FormKeyDown(static_cast<QKeyEvent*>(event)->key());
        // The receiver was deleted during FormKeyDown. Answering true stops Qt from delivering the
        // key to it.
        if (!receiver)
            return true;
    } else if (event->type() == QEvent::KeyRelease && watched == edtList) {
        edtListKeyUp(static_cast<QKeyEvent*>(event)->key());
    }
    return QMainWindow::eventFilter(watched, event);
}

// Hints arrive here as StatusTip events. Qt sends one with an empty tip when the mouse leaves,
// which clears the panel.
bool TfrmIndex::event(QEvent* event)
{
    // Hints show in the first panel of the status bar.
    if (event->type() == QEvent::StatusTip) {
        sbPanels[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        // Consumed here, so QMainWindow's default handling, meant for its own status bar, does not
        // also take it.
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmIndex::FormCreate(const std::vector<std::string>& arguments)
{
    // This relies on ProgramFolder ending with a separator.
    IniPath = ProgramFolder + "garvo.ini";
    LoadSettings();
    show();
    // Applied again now that LoadSettings may have read a different language than the constructor
    // used.
    SetLanguage(LanguageCode);
    InitUserList(UserList, edtList, pbList, sbList, seList, timList, 0, 0);

    // With no argument or with several, no dictionary is opened and the controls, labels included,
    // are set to their unusable look.
    if (arguments.size() != 1) {
        CurrentDictionary.Initialized = 0;
        CurrentDictionary.WordCount = 0;
        EnableDictionaryControls(false);
        return;
    }
    // A named file that does not exist leaves the window as CreateControls made it, with no
    // message.
    if (!platform::FileExists(arguments.front()))
        return;
    edtList->clear();
    // ReadOrReport reports a file that cannot be read at all. Initialize's own failure is shown by
    // ShowDictionaryError.
    ReadOrReport([this, &arguments] {
        if (dictionary::Initialize(arguments.front(), CurrentDictionary, progress_.get(), true, DictionaryError))
            LoadDictionaryIntoWindow(CurrentDictionary);
        else
            ShowDictionaryError(CurrentDictionary);
    });
}

void TfrmIndex::LoadSettings()
{
    const platform::TIniFile ini(IniPath);
    // A missing or absent language entry falls back to French.
    LanguageCode = ini.ReadInteger(SettingsSection, "Language", FrenchLanguage);
    std::string programFolder = ProgramFolder;
    // The default last folder is the program folder without its trailing separator, for example
    // "/opt/app/" becomes "/opt/app". A root "/" is left as it is.
    if (programFolder.size() > 1 && programFolder.back() == '/')
        programFolder.pop_back();
    dictionary::ReadIniString(SettingsSection, "LastPath", programFolder, LastPath, ini);
}

void TfrmIndex::SaveSettings()
{
    platform::TIniFile ini(IniPath);
    ini.WriteInteger(SettingsSection, "Language", LanguageCode);
    ini.WriteString(SettingsSection, "LastPath", LastPath);
    ini.UpdateFile();
}

// The QAction and QMenu checks come before QWidget because a QMenu is also a QWidget and has to
// get a title, not only a hint. A name that matches no child makes every cast fail, and the entry
// is skipped.
void TfrmIndex::ApplyControlTexts(const TIndexTexts& texts)
{
    for (const TControlText& text : texts.Controls) {
        QObject* object = findChild<QObject*>(QString::fromLatin1(text.Name));
        if (auto* action = qobject_cast<QAction*>(object)) {
            action->setText(platform::AnsiToUnicode(text.Caption));
            action->setStatusTip(platform::AnsiToUnicode(text.Hint));
        } else if (auto* menu = qobject_cast<QMenu*>(object)) {
            menu->setTitle(platform::AnsiToUnicode(text.Caption));
            menu->menuAction()->setStatusTip(platform::AnsiToUnicode(text.Hint));
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            // Only buttons and labels show a caption. Other widgets, such as the line edits, spin
            // box and viewer, get only a hint.
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                button->setText(platform::AnsiToUnicode(text.Caption));
            else if (auto* label = qobject_cast<QLabel*>(widget))
                label->setText(platform::AnsiToUnicode(text.Caption));
            widget->setStatusTip(platform::AnsiToUnicode(text.Hint));
        }
    }
}

void TfrmIndex::SetLanguage(int32_t code)
{
    // Captions and hints are held in Windows-1252 and converted to Unicode as they are applied.
    const TIndexTexts& texts = IndexTexts(code);
    ApplyControlTexts(texts);
    setWindowTitle(platform::AnsiToUnicode(texts.WindowCaption));
    lblInfoText->setText(platform::AnsiToUnicode(texts.EditorHelp));
    platform::SetFailureTexts(texts.Failures);
    // The dictionary engine knows only these two languages; any code other than French gives
    // English.
    dictionary::SetDictionaryLanguage(DictionaryTranslation, code == FrenchLanguage ? FrenchLanguage : EnglishLanguage);
    platform::UseQtTranslations(code);
    // While the raw editor is up, its position display is rebuilt so that it follows the new
    // language.
    if (rtxtEditor->isVisible())
        UpdateCursorPos();
}

void TfrmIndex::btnFrenchClick()
{
    // Stored as well as applied, so SaveSettings keeps the choice for the next start.
    LanguageCode = FrenchLanguage;
    SetLanguage(FrenchLanguage);
}

void TfrmIndex::btnEnglishClick()
{
    LanguageCode = EnglishLanguage;
    SetLanguage(EnglishLanguage);
}

void TfrmIndex::EnableDictionaryControls(bool on)
{
    // The labels sit on a bar of button face when usable and of the grey of disabled text when
    // not; on the grey bar their text takes a colour that can be read there.
    const QPalette system = QApplication::palette();
    // On the disabled bar, the text colour is computed with ReadableTextOn rather than taken from
    // the palette, which could give a colour too close to the bar.
    const QColor bar = on ? system.color(QPalette::Active, QPalette::Button)
                          : system.color(QPalette::Disabled, QPalette::WindowText);
    const QColor text = on ? system.color(QPalette::Active, QPalette::WindowText) : ReadableTextOn(bar);
    for (QLabel* label : {lblSearch, lblAdd}) {
        label->setEnabled(on);
        label->setAutoFillBackground(true);
        platform::SetPaletteColor(label, {QPalette::Window}, bar);
        platform::SetPaletteColor(label, {QPalette::WindowText}, text);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{edtList, seList, pbList, sbList, edtAddWord, memoAddWordDef,
                                                             btnAddWord, btnModify, chkAutoLexorim, btnInformation,
                                                             htmlViewer})
        control->setEnabled(on);
    // Re-derives btnLexorim from the check box, which was just enabled or disabled with the rest.
    chkAutoLexorimClick();
    if (edtList->isEnabled() && edtList->isVisible())
        edtList->setFocus();
}

void TfrmIndex::chkAutoLexorimClick()
{
    // The button is enabled only when the automatic box is both unchecked and usable. For example,
    // a checked box, or an unchecked box while no dictionary is open, leaves it disabled.
    btnLexorim->setEnabled(!chkAutoLexorim->isChecked() && chkAutoLexorim->isEnabled());
}

void TfrmIndex::SetStatusPanel(int index, const std::string& text)
{
    // A panel may name a file: its name shows in its own letters.
    sbPanels.at(static_cast<size_t>(index))->setText(platform::PathToUnicode(text));
}

std::string TfrmIndex::StatusPanel(int index) const
{
    // The reverse of SetStatusPanel's conversion, so a file name set there reads back as the same
    // path string.
    return platform::PathFromUnicode(sbPanels.at(static_cast<size_t>(index))->text());
}

} // namespace utility
