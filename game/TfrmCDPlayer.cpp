/*
 * A small frameless, always-on-top CD audio player window. Nine picture buttons in a
 * three-by-three grid send commands to a platform CD device. Ten labels show the track count, the
 * current track, the track length, the elapsed time, the status and the drive. A timer polls the
 * device and refreshes the labels; how fast it runs depends on whether the window is active and
 * the disc is moving. Mouse events on the window, its background and its labels go through
 * eventFilter to drag the window and reset the button faces. The place and the text colour are
 * read into the global CDPlayerWindow at creation and written on close, which goes ahead only
 * while Tag is nonzero.
 */
#include "game/TfrmCDPlayer.h"

#include "game/GameResources.h"
#include "game/GameSettings.h"
#include "game/SaveReport.h"
#include "game/TfrmMain.h"
#include "game/ThemeLoader.h"
#include "game/globalDefs.h"
#include "game/unitCursors.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/QtCanvas.h"
#include "platform/Taskbar.h"
#include "platform/WindowControls.h"
#include "platform/Windows1252.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainterPath>

namespace game {

// The destructor resets this to null only when it still points at the window being destroyed.
TfrmCDPlayer* frmCDPlayer = nullptr;
// Shared settings: filled on load, updated on each show, on close and on a colour choice, and
// written by SaveCDPlayerSettings.
TCDPlayerWindowSettings CDPlayerWindow;

namespace {

// A fault of the drive layer in the interface's language, with the drive or track it names.
std::string FaultText(const TCDPlayerTexts& texts, const platform::ECdError& error)
{
    // Two faults append the exception's Detail after a blank, so the message names the drive or
    // track that failed.
    switch (error.Fault) {
    case platform::TCdFault::NoSupport: return texts.NoCDAudioSupport;
    case platform::TCdFault::NoDriveOpen: return texts.NoDriveOpen;
    case platform::TCdFault::NoDisc: return texts.NoDisc;
    case platform::TCdFault::NoAnswer: return texts.DriveDoesNotAnswer;
    case platform::TCdFault::CannotOpen: return texts.CannotOpenDrive + " " + error.Detail;
    case platform::TCdFault::Refused: return texts.CommandRefused;
    case platform::TCdFault::UnreadableToc: return texts.UnreadableTableOfContents;
    case platform::TCdFault::NoTrack: return texts.NoSuchTrack + " " + error.Detail;
    }
    // A fault value outside the cases above falls back to the exception's own message.
    return error.what();
}

constexpr int LabelFontPixels = 11;
constexpr int LabelHeight = 13;
constexpr int StatusFontStretch = 90;
constexpr int CornerDiameter = 20;
// Every CD player key in the settings file lives in this section.
constexpr char SectionGeneral[] = "General";
// What the drive label shows before a drive is found.
constexpr char NoDriveText[] = "Vide";
constexpr char WindowName[] = "frmCDPlayer";

// The window's outline: a rectangle with rounded corners.
QRegion RoundedRegion()
{
    // The corner radius is half of CornerDiameter, 10 pixels; FormCreate passes the region to
    // setMask, so only this area is drawn and takes the mouse.
    QPainterPath outline;
    outline.addRoundedRect(0, 0, TfrmCDPlayer::ClientWidth, TfrmCDPlayer::ClientHeight, CornerDiameter / 2,
                           CornerDiameter / 2);
    // QRegion is built from the polygon that approximates the rounded path.
    return QRegion(outline.toFillPolygon().toPolygon());
}

QString TimeText(int minutes, int seconds)
{
    // No zero padding: 3 minutes 7 seconds gives "3 mn 7 s ", with the trailing blank.
    return QStringLiteral("%1 mn %2 s ").arg(minutes).arg(seconds);
}

QString ValueText(int value)
{
    // For example, 12 becomes "12 ".
    return QString::number(value) + QLatin1Char(' ');
}

bool IsMoving(platform::TCdMode mode)
{
    // A moving disc gets the quick CDBusyInterval in timUpdateInfoTimer; every other mode counts
    // as resting.
    return mode == platform::cdPlaying || mode == platform::cdRecording || mode == platform::cdSeeking;
}

} // namespace

std::string CDStatusText(int32_t mode)
{
    // A mode outside the table, such as -1 or one equal to its size, shows the text stored for
    // cdNotReady.
    const bool known = mode >= 0 && mode < static_cast<int32_t>(CDStatusTexts.size());
    return CDStatusTexts[known ? mode : platform::cdNotReady];
}

TCDPlayerButton::TCDPlayerButton(QWidget* parent, const QString& name) : QLabel(parent)
{
    // The object name also names the pictures that Face loads, so it must match them.
    setObjectName(name);
    DeclareCursor(this, Qt::PointingHandCursor);
    setMouseTracking(true);
}

const QPixmap& TCDPlayerButton::Face(int hover) const
{
    // Each face is decoded on first use and cached in faces_; the path is "cdplayer/" + object
    // name + index, so hover 1 on imgPlay loads "cdplayer/imgPlay1".
    std::optional<QPixmap>& face = faces_[static_cast<size_t>(hover)];
    if (!face)
        face = BuiltInPicture(QStringLiteral("cdplayer/") + objectName() + QString::number(hover));
    return *face;
}

void TCDPlayerButton::ShowNormal()
{
    // Hidden, the button shows its normal face once it shows.
    setPixmap(isVisible() ? Normal() : QPixmap());
    // Tag 0 means the normal face is up: HoverButton swaps only such a button, and
    // imgHideImagesMouseMove resets only buttons with Tag 1.
    Tag = 0;
}

void TCDPlayerButton::ShowHover()
{
    setPixmap(Hover());
    // Tag 1 lets the next mouse move over the window, the background or a label put the normal
    // face back.
    Tag = 1;
}

void TCDPlayerButton::showEvent(QShowEvent* event)
{
    // The normal face is decoded when the window first shows; a hover face set before stays.
    QLabel::showEvent(event);
    if (pixmap().isNull())
        ShowNormal();
}

void TCDPlayerButton::mousePressEvent(QMouseEvent* event)
{
    // A press by any other button clears the flag, so its release cannot click.
    pressed_ = event->button() == Qt::LeftButton;
}

void TCDPlayerButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the button before release cancels the click, because the release point must lie
    // inside rect().
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit Click();
}

void TCDPlayerButton::mouseMoveEvent(QMouseEvent*)
{
    // Every move emits the signal; HoverButton drops the repeats by checking Tag.
    emit Hovered();
}

// The controls must exist before ConnectControls and ShowTexts touch them. FormCreate comes last
// because it reads the settings, searches for a drive and sets the mask.
TfrmCDPlayer::TfrmCDPlayer(std::unique_ptr<platform::TCdDevice> device, QWidget* parent)
    : QWidget(parent, platform::OnTopSideWindowFlags),
      mediaCDPlayer(std::move(device))
{
    setObjectName(QLatin1String(WindowName));
    QFont labelFont(platform::MapFontFace("MS Sans Serif"));
    labelFont.setPixelSize(LabelFontPixels);
    setFont(labelFont);
    CreateControls();
    ConnectControls();
    ShowTexts();
    // Registered under the window name; the destructor registers an empty function under the same
    // name so no later call reaches a destroyed window.
    SetLanguagePart(WindowName, [this](const TThemeFiles& files, int32_t) { LoadLanguagePart(files); });
    FormCreate();
}

TfrmCDPlayer::~TfrmCDPlayer()
{
    SetLanguagePart(WindowName, {});
    if (frmCDPlayer == this)
        frmCDPlayer = nullptr;
}

void TfrmCDPlayer::CreateControls()
{
    setFixedSize(ClientWidth, ClientHeight);
    setMouseTracking(true);
    // The background is created first, so the buttons and labels created after it stack above it.
    imgBackground = new QLabel(this);
    imgBackground->setObjectName(QStringLiteral("imgBackground"));
    imgBackground->setGeometry(0, 0, ClientWidth, ClientHeight);
    SetBuiltInPicture(imgBackground, QStringLiteral("cdplayer/imgBackground"));
    CreateButtons();
    CreateLabels();

    mnuColor = new QMenu(this);
    mnuColorText = mnuColor->addAction(QString());

    // Idle rate until activation; a later start() without an argument reuses whichever interval
    // was last set.
    timUpdateInfo.setInterval(CDIdleInterval);

    // The buttons get no filter, so they handle their own presses, while presses on the window,
    // background and labels drag the window.
    installEventFilter(this);
    imgBackground->setMouseTracking(true);
    imgBackground->installEventFilter(this);
    for (QLabel* label : Labels()) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
}

void TfrmCDPlayer::CreateButtons()
{
    // Button i goes to column i % 3 and row i / 3: imgNext, index 5, lands at x 99, y 146.
    constexpr std::array<int, 3> columns{5, 52, 99};
    constexpr std::array<int, 3> rows{112, 146, 180};
    constexpr int width = 45;
    constexpr int height = 30;
    const auto newButton = [this](const char* name) { return new TCDPlayerButton(this, QLatin1String(name)); };
    imgFastRewind = newButton("imgFastRewind");
    imgPlay = newButton("imgPlay");
    imgFastForward = newButton("imgFastForward");
    imgPrevious = newButton("imgPrevious");
    imgStop = newButton("imgStop");
    imgNext = newButton("imgNext");
    imgEject = newButton("imgEject");
    imgPause = newButton("imgPause");
    imgExit = newButton("imgExit");
    const auto buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(columns[i % 3], rows[i / 3], width, height);
}

void TfrmCDPlayer::CreateLabels()
{
    // Each place holds the address of the member pointer, so the loop fills the window's label
    // fields.
    struct TPlace {
        QLabel** Label;
        const char* Name;
        QRect Geometry;
        Qt::Alignment Alignment;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The value labels end on one right edge, as their trailing blank keeps them off the frame.
    const std::array<TPlace, 10> places{{
        {&lblTracks, "lblTracks", {12, 16, 92, LabelHeight}, left},
        {&lblTracksValue, "lblTracksValue", {104, 16, 35, LabelHeight}, right},
        {&lblCurrentTrack, "lblCurrentTrack", {12, 32, 92, LabelHeight}, left},
        {&lblCurrentTrackValue, "lblCurrentTrackValue", {104, 32, 35, LabelHeight}, right},
        {&lblTrackTime, "lblTrackTime", {18, 48, 46, LabelHeight}, left},
        {&lblTrackTimeValue, "lblTrackTimeValue", {64, 48, 75, LabelHeight}, right},
        {&lblTrackTimeElapsed, "lblTrackTimeElapsed", {18, 64, 46, LabelHeight}, left},
        {&lblTrackTimeElapsedValue, "lblTrackTimeElapsedValue", {64, 64, 75, LabelHeight}, right},
        {&lblCDPlayerStatus, "lblCDPlayerStatus", {14, 80, 99, LabelHeight}, left},
        {&lblCDDrive, "lblCDDrive", {109, 80, 30, LabelHeight}, right},
    }};
    for (const TPlace& place : places) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(place.Name));
        label->setGeometry(place.Geometry);
        label->setAlignment(place.Alignment);
        label->setTextFormat(Qt::PlainText);
        // A right click then emits customContextMenuRequested, which ConnectControls turns into
        // the colour menu.
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        *place.Label = label;
    }
    // Narrowed a little, so that the longest status texts fit as they do in the original face.
    QFont bold = font();
    bold.setBold(true);
    bold.setStretch(StatusFontStretch);
    lblCDPlayerStatus->setFont(bold);
}

void TfrmCDPlayer::ConnectControls()
{
    // Same order as Buttons(): reordering one array without the other would wire a button to the
    // wrong handler.
    const std::array<void (TfrmCDPlayer::*)(), 9> clicks{
        &TfrmCDPlayer::imgFastRewindClick, &TfrmCDPlayer::imgPlayClick,  &TfrmCDPlayer::imgFastForwardClick,
        &TfrmCDPlayer::imgPreviousClick,   &TfrmCDPlayer::imgStopClick,  &TfrmCDPlayer::imgNextClick,
        &TfrmCDPlayer::imgEjectClick,      &TfrmCDPlayer::imgPauseClick, &TfrmCDPlayer::imgExitClick};
    const auto buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        TCDPlayerButton* button = buttons[i];
        connect(button, &TCDPlayerButton::Click, this, clicks[i]);
        connect(button, &TCDPlayerButton::Hovered, this, [this, button] { HoverButton(button); });
    }
    for (QLabel* label : Labels())
        connect(label, &QWidget::customContextMenuRequested, this,
                [this, label](const QPoint& at) { mnuColor->popup(label->mapToGlobal(at)); });
    connect(mnuColorText, &QAction::triggered, this, &TfrmCDPlayer::mnuColorTextClick);
    // The press that opened the menu stopped the updates; its release went to the menu.
    connect(mnuColor, &QMenu::aboutToHide, this, [this] { timUpdateInfo.start(); });
    // Each tick runs timUpdateInfoTimer, which also picks the next interval.
    connect(&timUpdateInfo, &QTimer::timeout, this, &TfrmCDPlayer::timUpdateInfoTimer);
}

std::array<TCDPlayerButton*, 9> TfrmCDPlayer::Buttons() const
{
    return {imgFastRewind, imgPlay, imgFastForward, imgPrevious, imgStop, imgNext, imgEject, imgPause, imgExit};
}

std::array<QLabel*, 10> TfrmCDPlayer::Labels() const
{
    return {lblTracks,           lblTracksValue,           lblCurrentTrack,   lblCurrentTrackValue,
            lblTrackTime,        lblTrackTimeValue,        lblTrackTimeElapsed, lblTrackTimeElapsedValue,
            lblCDPlayerStatus,   lblCDDrive};
}

void TfrmCDPlayer::LoadLanguagePart(const TThemeFiles& files)
{
    // Texts read from the theme files replace the current ones, which are then put on the labels
    // and hints again.
    Texts = ReadCDPlayerTexts(files);
    ShowTexts();
}

void TfrmCDPlayer::ShowTexts()
{
    // Texts are kept in the ANSI code page and converted only on display.
    const auto text = [](const std::string& ansi) { return platform::AnsiToUnicode(ansi); };
    lblTracks->setText(text(Texts.NumberOfTracks));
    lblCurrentTrack->setText(text(Texts.CurrentTrack));
    lblTrackTime->setText(text(Texts.TrackTime));
    lblTrackTimeElapsed->setText(text(Texts.ElapsedTime));
    imgFastRewind->setToolTip(text(Texts.FastRewind));
    imgFastForward->setToolTip(text(Texts.FastForward));
    imgPlay->setToolTip(text(Texts.Play));
    imgPrevious->setToolTip(text(Texts.PreviousTrack));
    imgNext->setToolTip(text(Texts.NextTrack));
    imgStop->setToolTip(text(Texts.Stop));
    imgPause->setToolTip(text(Texts.Pause));
    imgEject->setToolTip(text(Texts.Eject));
    imgExit->setToolTip(text(Texts.Exit));
    mnuColorText->setText(text(Texts.ChangeTextColor));
}

void TfrmCDPlayer::FormCreate()
{
    // The settings load places the window and colours the labels before the mask is set.
    LoadCDPlayerSettings(SettingsFilePath);
    NoDisc = FindCDDrive();
    setMask(RoundedRegion());
    // Marking every button with Tag 1 makes the next call draw each normal face, which sets Tag
    // back to 0.
    for (TCDPlayerButton* button : Buttons())
        button->Tag = 1;
    imgHideImagesMouseMove();
}

void TfrmCDPlayer::LoadCDPlayerSettings(const std::string& settingsFilePath)
{
    const platform::TIniFile ini(settingsFilePath);
    // -1 stands for a missing key; CDPlayerCreationPlace picks the final place, and storing it
    // back means a later save writes that place.
    CDPlayerWindow.Left = ini.ReadInteger(SectionGeneral, "CDPlayerWindow.Left", -1);
    CDPlayerWindow.Top = ini.ReadInteger(SectionGeneral, "CDPlayerWindow.Top", -1);
    // A missing colour falls back to the default of a fresh TCDPlayerWindowSettings.
    CDPlayerWindow.FontColor = ini.ReadInteger(SectionGeneral, "CDPlayerWindow.FontColor", TCDPlayerWindowSettings{}.FontColor);
    const QPoint place = CDPlayerCreationPlace({CDPlayerWindow.Left, CDPlayerWindow.Top}, size(), ScreenSize());
    CDPlayerWindow.Left = place.x();
    CDPlayerWindow.Top = place.y();
    move(place);
    SetLabelColor(CDPlayerWindow.FontColor);
}

void TfrmCDPlayer::SaveCDPlayerSettings(const std::string& settingsFilePath)
{
    platform::TIniFile ini(settingsFilePath);
    // When the file cannot be written, nothing is written and this function reports nothing
    // itself.
    if (!SettingsFileWritable(ini))
        return;
    ini.WriteInteger(SectionGeneral, "CDPlayerWindow.Left", CDPlayerWindow.Left);
    ini.WriteInteger(SectionGeneral, "CDPlayerWindow.Top", CDPlayerWindow.Top);
    ini.WriteInteger(SectionGeneral, "CDPlayerWindow.FontColor", CDPlayerWindow.FontColor);
    // The values are put to disk only here.
    ini.UpdateFile();
}

void TfrmCDPlayer::SetLabelColor(platform::TColor color)
{
    for (QLabel* label : Labels())
        platform::SetTextColor(label, platform::ToQColor(color));
}

bool TfrmCDPlayer::FindCDDrive()
{
    // Each drive is tried in turn. A drive that will not open ends the search with true. A stopped
    // disc with more than one track ends it with false and leaves the device open on that drive. A
    // device error while reading the mode moves on to the next drive. With no drives, the label
    // keeps NoDriveText; otherwise it keeps the last drive tried.
    lblCDDrive->setText(QLatin1String(NoDriveText));
    for (const std::string& drive : mediaCDPlayer.Drives()) {
        mediaCDPlayer.FileName = drive;
        // The drive's name stands where its letter would, with the colon and space after it.
        lblCDDrive->setText(platform::AnsiToUnicode(platform::DriveLabel(drive) + ": "));
        try {
            mediaCDPlayer.Open();
        } catch (const platform::ECdError&) {
            // No further drives are tried after one fails to open.
            return true;
        }
        try {
            // A single track is a data disc, not music.
            if (mediaCDPlayer.Mode() == platform::cdStopped && mediaCDPlayer.Tracks() > 1)
                return false;
        } catch (const platform::ECdError&) {
        }
    }
    // True reports that no audio disc was found; callers store it in NoDisc.
    return true;
}

void TfrmCDPlayer::ClearValues()
{
    lblTracksValue->clear();
    lblCurrentTrackValue->clear();
    lblTrackTimeValue->clear();
    lblTrackTimeElapsedValue->clear();
}

void TfrmCDPlayer::ShowDiscValues()
{
    // The TMSF position packs the track with minutes, seconds and frames; that track's length
    // comes back as MSF. Device errors propagate to timUpdateInfoTimer.
    const int32_t tracks = mediaCDPlayer.Tracks();
    const uint32_t position = mediaCDPlayer.PositionTmsf();
    const uint32_t length = mediaCDPlayer.TrackLengthMsf(platform::TmsfTrack(position));
    lblTracksValue->setText(ValueText(tracks));
    lblCurrentTrackValue->setText(ValueText(platform::TmsfTrack(position)));
    lblTrackTimeValue->setText(TimeText(platform::MsfMinutes(length), platform::MsfSeconds(length)));
    lblTrackTimeElapsedValue->setText(TimeText(platform::TmsfMinutes(position), platform::TmsfSeconds(position)));
}

void TfrmCDPlayer::timUpdateInfoTimer()
{
    // A disc is assumed until a branch below finds otherwise.
    NoDisc = false;
    try {
        const platform::TCdMode mode = mediaCDPlayer.Mode();
        lblCDPlayerStatus->setText(platform::AnsiToUnicode(CDStatusText(mode)));
        // Quick updates while the disc moves; none while nobody looks and it rests.
        if (!active_ && !IsMoving(mode))
            timUpdateInfo.stop();
        else
            timUpdateInfo.start(IsMoving(mode) ? CDBusyInterval : CDIdleInterval);
        // With the tray open or the drive not ready, the values are cleared and the drives
        // searched again; NoDisc follows that search.
        if (mode == platform::cdOpen || mode == platform::cdNotReady) {
            ClearValues();
            NoDisc = FindCDDrive();
            return;
        }
        ShowDiscValues();
    } catch (const platform::ECdError&) {
        // Reopening is tried once and its failure ignored; either way the display falls back to an
        // empty, not-ready state.
        try {
            mediaCDPlayer.Open();
        } catch (const platform::ECdError&) {
        }
        ClearValues();
        lblCDDrive->clear();
        lblCDPlayerStatus->setText(platform::AnsiToUnicode(CDStatusText(platform::cdNotReady)));
        NoDisc = true;
    }
}

void TfrmCDPlayer::StartFastUpdates()
{
    // Commands speed up the polling so the labels follow their effect at once.
    timUpdateInfo.start(CDBusyInterval);
}

template <class TCommand>
void TfrmCDPlayer::ReportingDeviceErrors(TCommand command)
{
    try {
        // Only device errors are shown in a box, in the interface language; any other exception
        // goes on to the caller.
        command();
    } catch (const platform::ECdError& error) {
        platform::ErrorBox(FaultText(Texts, error), this);
    }
}

template <class TCommand>
void TfrmCDPlayer::OnDisc(TCommand command)
{
    // The polling speeds up even without a disc, but the command itself runs only when one was
    // found.
    StartFastUpdates();
    if (!NoDisc)
        ReportingDeviceErrors(command);
}

void TfrmCDPlayer::imgPlayClick()
{
    OnDisc([this] { mediaCDPlayer.Play(); });
}

void TfrmCDPlayer::imgStopClick()
{
    OnDisc([this] {
        mediaCDPlayer.Stop();
        // Stop then Rewind leaves the disc at its start.
        mediaCDPlayer.Rewind();
    });
}

void TfrmCDPlayer::imgPreviousClick()
{
    OnDisc([this] { mediaCDPlayer.Previous(); });
}

void TfrmCDPlayer::imgNextClick()
{
    OnDisc([this] { mediaCDPlayer.Next(); });
}

void TfrmCDPlayer::imgPauseClick()
{
    OnDisc([this] { mediaCDPlayer.Pause(); });
}

void TfrmCDPlayer::imgFastForwardClick()
{
    // The step is taken from the current position; keeping it in range is left to the device.
    OnDisc([this] { mediaCDPlayer.SetPositionMs(mediaCDPlayer.PositionMs() + CDFastStepMs); });
}

void TfrmCDPlayer::imgFastRewindClick()
{
    OnDisc([this] { mediaCDPlayer.SetPositionMs(mediaCDPlayer.PositionMs() - CDFastStepMs); });
}

void TfrmCDPlayer::imgEjectClick()
{
    StartFastUpdates();
    // Also without an audio disc: a data disc comes out too.
    ReportingDeviceErrors([this] { mediaCDPlayer.Eject(); });
}

void TfrmCDPlayer::imgExitClick()
{
    imgHideImagesMouseMove();
    // Tag 1 is what lets closeEvent accept the close.
    Tag = 1;
    close();
}

void TfrmCDPlayer::imgHideImagesMouseMove()
{
    for (TCDPlayerButton* button : Buttons())
        if (button->Tag == 1)
            button->ShowNormal();
}

void TfrmCDPlayer::HoverButton(TCDPlayerButton* button)
{
    // The window takes focus even when the face stays; a Tag other than 0 means the hover face is
    // already up, so repeats stop here.
    FocusWindow();
    if (button->Tag != 0)
        return;
    // Any other button still showing its hover face goes back to normal first.
    imgHideImagesMouseMove();
    button->ShowHover();
}

void TfrmCDPlayer::FocusWindow()
{
    if (isVisible() && !isActiveWindow())
        activateWindow();
}

void TfrmCDPlayer::mnuColorTextClick()
{
    // A cancelled dialog returns nothing and leaves the colour alone; a chosen one is written on
    // close.
    if (const auto chosen = platform::ChooseColor(CDPlayerWindow.FontColor, this)) {
        CDPlayerWindow.FontColor = *chosen;
        SetLabelColor(*chosen);
    }
}

void TfrmCDPlayer::ShowWindow()
{
    show();
    raise();
    activateWindow();
}

void TfrmCDPlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring from the taskbar is a spontaneous show and skips FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TfrmCDPlayer::FormShow()
{
    // Reset on every show, so a close from the system menu is ignored until the exit button or the
    // main window sets Tag again.
    Tag = 0;
    resize(ClientWidth, ClientHeight);
    // The chosen place is stored back, so the saved place matches where the window stands.
    const QPoint place = CenteredUnlessOnScreen({CDPlayerWindow.Left, CDPlayerWindow.Top}, size(), ScreenSize());
    CDPlayerWindow.Left = place.x();
    CDPlayerWindow.Top = place.y();
    move(place);
    LoadLanguageTexts(WindowName, 0);
    TakeBackgroundColor(this, LabelPicture(imgBackground));
}

void TfrmCDPlayer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

void TfrmCDPlayer::FormActivate()
{
    // Active, the window polls at the quick rate whatever the disc does.
    active_ = true;
    timUpdateInfo.start(CDBusyInterval);
}

void TfrmCDPlayer::FormDeactivate()
{
    active_ = false;
    // Inactive, polling stops unless the disc plays; the hover faces are cleared too.
    if (mediaCDPlayer.Mode() != platform::cdPlaying)
        timUpdateInfo.stop();
    imgHideImagesMouseMove();
}

void TfrmCDPlayer::FormMouseDown(Qt::MouseButton button, QPoint globalPosition)
{
    GeneralMouseDown(drag_, this, button, globalPosition.x(), globalPosition.y());
    // Polling pauses during a press; FormMouseUp or the colour menu closing restarts it at the
    // last interval.
    timUpdateInfo.stop();
}

void TfrmCDPlayer::FormMouseMove(QPoint globalPosition)
{
    FocusWindow();
    GeneralMouseMove(drag_, this, globalPosition.x(), globalPosition.y());
    // Moving from a button onto the background or a label puts every hover face back to normal.
    imgHideImagesMouseMove();
}

void TfrmCDPlayer::FormMouseUp(Qt::MouseButton button)
{
    GeneralMouseUp(drag_, button);
    timUpdateInfo.start();
}

bool TfrmCDPlayer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only presses, moves and releases are handled; everything else keeps its default path.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseMove) {
        FormMouseMove(mouse->globalPosition().toPoint());
        // Moves are never consumed, so labels and the background still see them.
        return false;
    }
    if (type == QEvent::MouseButtonPress)
        FormMouseDown(mouse->button(), mouse->globalPosition().toPoint());
    else
        FormMouseUp(mouse->button());
    // The window owns a left press on its surface: it drags the window.
    return mouse->button() == Qt::LeftButton;
}

void TfrmCDPlayer::closeEvent(QCloseEvent* event)
{
    // Tag 0 refuses the close; the window stays open and nothing is saved.
    if (Tag == 0) {
        event->ignore();
        return;
    }
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmCDPlayer::FormClose()
{
    // Polling stops first; the current place is recorded and saved, and SaveOrReport reports a
    // failed write.
    timUpdateInfo.stop();
    CDPlayerWindow.Left = x();
    CDPlayerWindow.Top = y();
    SaveOrReport([this] { SaveCDPlayerSettings(SettingsFilePath); }, SettingsFilePath, this);
}

void TfrmCDPlayer::keyReleaseEvent(QKeyEvent* event)
{
    // F1 is passed on to the base class after the signal, like every other key.
    if (event->key() == Qt::Key_F1)
        emit HelpRequested();
    QWidget::keyReleaseEvent(event);
}

} // namespace game
