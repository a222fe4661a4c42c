/*
 * Loads the game's interface texts, pictures and colours from the theme and language files
 * (TThemeFiles) into the windows, the window text structures and the program's globals.
 * LoadLanguageTexts lowers the window name and picks one of the four built-in loaders, or a part
 * registered through SetLanguagePart. Every text is read with a fallback: the value a fresh
 * structure holds, a built-in literal, or the text of a neighbouring level. LoadProgramTexts sets
 * LanguageCode before the dictionary engine and Qt translations read it. Texts stay Windows-1252
 * bytes until AnsiToUnicode converts them for a widget.
 */
#include "game/LanguageTexts.h"

#include "game/TfrmAbout.h"
#include "game/TfrmMain.h"
#include "game/TfrmMainPictureButton.h"
#include "game/TfrmScores.h"
#include "game/TfrmZoom.h"
#include "game/globalDefs.h"
#include "platform/FileFailure.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/QtTranslations.h"
#include "platform/WindowControls.h"
#include "platform/Windows1252.h"

#include <QLabel>
#include <QPushButton>

#include <map>
#include <utility>

namespace game {

namespace {

// Parts brought by the windows themselves, by lower-case window name.
std::map<std::string, TLanguagePart>& LanguageParts()
{
    // A function-local static is built on first use, so SetLanguagePart works whenever it is
    // called, even before any window has loaded its texts.
    static std::map<std::string, TLanguagePart> parts;
    return parts;
}

// Fills each text from Section: Key, keeping the text as its default.
void ReadTexts(const TThemeFiles& files, const std::string& section,
               std::initializer_list<std::pair<const char*, std::string*>> texts)
{
    // The text's current value is the fallback, so a key the file lacks leaves it unchanged;
    // callers preset the defaults first.
    for (const auto& [key, text] : texts)
        *text = files.Text(section, key, *text);
}

void SetPicture(QLabel* label, const QPixmap& picture)
{
    // A null pixmap, a picture the theme does not provide, keeps the label's current picture.
    if (!picture.isNull())
        label->setPixmap(picture);
}

void SetHint(QWidget* control, const std::string& hint)
{
    // Hints are built from Windows-1252 texts and converted only here, when they reach the widget.
    control->setToolTip(platform::AnsiToUnicode(hint));
}

// The texts of section "Main" that the game's code keeps, and the engine's language.
void LoadProgramTexts(const TThemeFiles& files)
{
    LanguageCode = files.Integer("Main", "Language", LanguageCodeFrench);
    BytesText = files.Text("Main", "Bytes", "octets");
    DictionaryText = files.Text("Main", "Dictionary", "Dictionnaire");
    IndexFileText = files.Text("Main", "IndexFile", "Index");
    WordsText = files.Text("Main", "Words", "Mots");
    // The escaped bytes are Windows-1252 letters, the same encoding as the files' texts.
    WordFoundText = files.Text("Main", "WordFound", "Mot trouv\xE9");
    WordsFoundText = files.Text("Main", "WordsFound", "Mots trouv\xE9s");
    DefaultPlayerName = files.Text("Main", "Noname", "Sans nom");
    TryRemainingText = files.Text("Main", "TryRemaining", "Essai restant:");
    TriesRemainingText = files.Text("Main", "TriesRemaining", "Essais restants:");
    // LoadFailureTexts reads the Language key itself rather than LanguageCode, so both follow the
    // same key.
    LoadFailureTexts(files);
    dictionary::SetDictionaryLanguage(DictionaryTranslation, LanguageCode);
    platform::UseQtTranslations(LanguageCode); // Qt's own dialogs and buttons follow
    // The zoom menu captions are kept in globals here, apart from the window structure that
    // LoadZoomTexts fills.
    ZoomBackgroundMenuText = files.Text("Zoom", "ChangeBackgroundColor", "Changer la couleur du f&ond");
    ZoomTextMenuText = files.Text("Zoom", "ChangeTextColor", "Changer la couleur du &texte");
}

void LoadMainTexts(const TThemeFiles& files, TfrmMain& window)
{
    // Program texts come first, so the globals and LanguageCode are current before ShowTexts runs
    // at the end.
    LoadProgramTexts(files);
    TMainTexts& texts = window.Texts;
    // Resetting to the structure's defaults means a key the new file lacks falls back to the
    // built-in text, not to the previous language's text.
    texts = TMainTexts{};
    ReadTexts(files, "Main",
              {{"HelpFile", &texts.HelpFile}, {"Help", &texts.Help}, {"Open", &texts.Open},
               {"Scores", &texts.Scores}, {"Options", &texts.Options}, {"About", &texts.About},
               {"CD-Player", &texts.CDPlayer}, {"Minimize", &texts.Minimize}, {"Zoom", &texts.Zoom},
               {"Start", &texts.Start}, {"Continue", &texts.Continue}, {"Stop", &texts.Stop},
               {"Exit", &texts.Exit}, {"EditDictionary", &texts.EditDictionary}, {"Copy", &texts.Copy},
               {"CopySelection", &texts.CopySelection}, {"Print", &texts.Print},
               {"IncreaseFontSize", &texts.IncreaseFontSize}, {"DecreaseFontSize", &texts.DecreaseFontSize},
               {"TimeRemaining", &texts.TimeRemaining}, {"PrintFailed", &texts.PrintFailed}});
    ReadTexts(files, "OpenDictionary",
              {{"Title", &texts.OpenDialogTitle},
               {"DictionaryFilter", &texts.DictionaryFilter},
               {"AllFilesFilter", &texts.AllFilesFilter}});

    // The background and most buttons come from the theme; the title and the buttons that carry
    // words come from the language.
    SetPicture(window.imgBackground, files.ThemePicture("main.bmp"));
    const std::pair<TPictureButton*, const char*> themeButtons[] = {
        {window.btnEdit, "btnDictionary.bmp"}, {window.btnOpen, "btnOpen.bmp"},
        {window.btnOption, "btnOption.bmp"},   {window.btnViewScore, "btnScore.bmp"},
        {window.btnMinimize, "btnMinimize.bmp"}, {window.btnAbout, "btnAbout.bmp"},
        {window.btnExit, "btnExit.bmp"},       {window.btnMagnify, "btnMagnify.bmp"},
        {window.btnCDPlayer, "btnCDPlayer.bmp"}};
    for (const auto& [button, name] : themeButtons)
        button->SetGlyph(files.ThemePicture(name)); // a null picture keeps the face
    // One picture per letter key, for example 'Q' loads "btnQ.bmp".
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        window.LetterKey(letter)->SetGlyph(files.ThemePicture(std::string("btn") + letter + ".bmp"));
    SetPicture(window.TitleImage, files.LanguagePicture("title.bmp"));
    const std::pair<TPictureButton*, const char*> languageButtons[] = {{window.btnContinue, "btnContinue.bmp"},
                                                                       {window.btnHelp, "btnHelp.bmp"},
                                                                       {window.btnStart, "btnStart.bmp"},
                                                                       {window.btnStop, "btnStop.bmp"}};
    for (const auto& [button, name] : languageButtons)
        button->SetGlyph(files.LanguagePicture(name));

    platform::SetTextColor(&window, files.Color("WindowMain", "TextColor.Normal", 0x000000));
    platform::SetTextColor(window.lblTriesRemaining, window.palette().color(QPalette::WindowText));
    platform::SetTextColor(window.lblWord, files.Color("WindowMain", "TextColor.HighLight", 0x00FFFF));
    platform::SetTextColor(window.lblPlayerName, window.lblWord->palette().color(QPalette::WindowText));
    // Runs after every text, picture and colour above is in place.
    window.ShowTexts();
}

void LoadZoomTexts(const TThemeFiles& files, TfrmZoom& window)
{
    TZoomTexts& texts = window.Texts;
    // Reset as in LoadMainTexts, so missing keys give built-in defaults.
    texts = TZoomTexts{};
    ReadTexts(files, "Zoom",
              {{"IncreaseFontSize", &texts.IncreaseFontSize},
               {"DecreaseFontSize", &texts.DecreaseFontSize},
               {"ChangeBackgroundColor", &texts.ChangeBackgroundColor},
               {"ChangeTextColor", &texts.ChangeTextColor}});
}

// Levels 5 and 3 take the messages just read for levels 6 and 4 unless they have their own.
void LoadResultTexts(const TThemeFiles& files)
{
    // Slot 0 of each level is its title, from key "Title<level>".
    for (int level = 7; level >= 0; --level)
        ResultTexts[level][0] = files.Text("SuccessAndFail", "Title" + std::to_string(level), DefaultResultTexts[level][0]);
    // Slots 1 to 3 are messages, from keys such as "Message5_2". Levels run downwards so that
    // level 6 and level 4 are already read from this file when levels 5 and 3 use them as
    // fallbacks. For example, a file without Message5_2 gives level 5 the Message6_2 text, or
    // level 6's default.
    for (int slot = 1; slot <= 3; ++slot)
        for (int level = 7; level >= 0; --level) {
            const bool sharesAbove = level == 5 || level == 3;
            const std::string& fallback = sharesAbove ? ResultTexts[level + 1][slot] : DefaultResultTexts[level][slot];
            ResultTexts[level][slot] = files.Text(
                "SuccessAndFail", "Message" + std::to_string(level) + "_" + std::to_string(slot), fallback);
        }
}

void LoadScoresTexts(const TThemeFiles& files, TfrmScores& window, int32_t mode)
{
    TScoresTexts& texts = window.Texts;
    // Fallbacks come from a default-constructed structure, not from the texts the window holds
    // now.
    const TScoresTexts defaults;
    // The mode picks the section. Any mode other than the three named ones loads the result texts
    // into globals instead of the window.
    if (mode == ScoresModeBestTen || mode == ScoresModeRanking) {
        texts.ViewScoresTitle = files.Text("ViewScores", "Title", defaults.ViewScoresTitle);
        texts.NameColumnHeader = files.Text("ViewScores", "NameColumnHeader", defaults.NameColumnHeader);
        texts.ScoreColumnHeader = files.Text("ViewScores", "ScoreColumnHeader", defaults.ScoreColumnHeader);
        texts.RatioColumnHeader = files.Text("ViewScores", "RatioColumnHeader", defaults.RatioColumnHeader);
    } else if (mode == ScoresModeNameEntry) {
        texts.SetScoreTitle = files.Text("SetScore", "Title", defaults.SetScoreTitle);
        // The window appends the place and a full stop after one blank.
        std::string message = defaults.SetScoreMessage;
        // The default's trailing blank is dropped before it is offered as a fallback, and exactly
        // one blank is appended to whatever text is read. A default that ends in a blank therefore
        // does not end up with two.
        if (!message.empty() && message.back() == ' ')
            message.pop_back();
        texts.SetScoreMessage = files.Text("SetScore", "Message", message) + " ";
        texts.PlayerNameLabel = files.Text("SetScore", "Name", defaults.PlayerNameLabel);
    } else {
        LoadResultTexts(files);
    }

    SetPicture(window.imgBackground, files.ThemePicture("score.bmp"));
    // A null picture leaves the OK button's current icon.
    const QPixmap ok = files.LanguagePicture("btnOk.bmp");
    if (!ok.isNull())
        window.btnOk->setIcon(QIcon(ok));
    platform::SetTextColor(window.lblTitle, files.Color("WindowScores", "TextColor.Title", 0xFFFFFF));
    platform::SetTextColor(window.lblTitleShadow, files.Color("WindowScores", "TextColor.TitleShadow", 0x808080));
    platform::SetTextColor(window.lblMessage, files.Color("WindowScores", "TextColor.Normal", 0x000000));
    platform::SetTextColor(window.lblPlayerName, window.lblMessage->palette().color(QPalette::WindowText));
}

void LoadAboutTexts(const TThemeFiles& files, TfrmAbout& window)
{
    const std::string title = files.Text("About", "GameTitle", "Le Jeu du Garvo");
    window.lblTitle->setText(platform::AnsiToUnicode(title));
    // The shadow label copies the converted text, so both labels show the same string.
    window.lblTitleShadow->setText(window.lblTitle->text());
    window.lblContactAuthors->setText(
        platform::AnsiToUnicode(files.Text("About", "HowToContactAuhtors", "Contactez les auteurs:")));
    window.lblUpdates->setText(
        platform::AnsiToUnicode(files.Text("About", "UpdateOnTheWeb", "Les mises \xE0 jour sur le Web:")));
    // Stored in globals; each hint below is one of these prefixes, a blank and a name, for example
    // ConnectToText + " " + AuthorName.
    ConnectToText = files.Text("About", "ConnectTo", "Se connecter au site de");
    SendMailToText = files.Text("About", "SendMailTo", "Envoyer un message \xE0");

    // The French site address is shown whatever the language.
    window.lblUrlAddress->setText(platform::AnsiToUnicode(SiteAddressFrench));
    SetHint(window.lblUrlAddress, ConnectToText + " " + AuthorName);
    window.lblEmail1->setText(platform::AnsiToUnicode(MailAddress1));
    SetHint(window.lblEmail1, SendMailToText + " " + MailName1);
    window.lblEmail2->setText(platform::AnsiToUnicode(MailAddress2));
    SetHint(window.lblEmail2, SendMailToText + " " + MailName2);
    window.imgLogo->setToolTip(window.lblUrlAddress->toolTip());
    SetHint(window.imgUmbo, ConnectToText + " " + AssociationName);
    // The labels are resized to fit their new texts.
    for (QLabel* link : {window.lblUrlAddress, window.lblEmail1, window.lblEmail2})
        link->adjustSize();

    SetPicture(window.imgBackground, files.ThemePicture("about.bmp"));
    window.btnOk->SetGlyph(files.LanguagePicture("btnOk.bmp"));
    platform::SetTextColor(&window, files.Color("WindowAbout", "TextColor.Normal", 0xFFFFFF));
    platform::SetTextColor(window.lblTitle, files.Color("WindowAbout", "TextColor.Title", 0xFFFFFF));
    platform::SetTextColor(window.lblTitleShadow, files.Color("WindowAbout", "TextColor.TitleShadow", 0x808080));
    platform::SetTextColor(window.lblVersion, window.lblTitle->palette().color(QPalette::WindowText));
    for (QLabel* link : {window.lblUrlAddress, window.lblEmail1, window.lblEmail2})
        platform::SetTextColor(link, files.Color("WindowAbout", "TextColor.Link", 0xFF0000));
}

std::string LowerName(const std::string& name)
{
    // Both the lookup and the registration lower the name here, so "frmMain" and "FRMMAIN" name
    // the same window.
    return platform::AnsiLowerCase(name);
}

} // namespace

void LoadFailureTexts(const TThemeFiles& files)
{
    // A text the file lacks (one of an earlier version) is said in the file's language where the
    // program knows it, as the engine's messages are.
    const bool english = files.Integer("Main", "Language", LanguageCodeFrench) == dictionary::LanguageEnglish;
    // The built-in set for the file's language supplies every text the file lacks. Some keys
    // differ from the field names, for example "SaveFailed" fills WriteFailed.
    platform::TFailureTexts texts = english ? platform::EnglishFailureTexts() : platform::FrenchFailureTexts();
    ReadTexts(files, "Main",
              {{"ReadFailed", &texts.ReadFailed}, {"SaveFailed", &texts.WriteFailed},
               {"NotPlainFile", &texts.NotPlainFile}, {"AccessDenied", &texts.AccessDenied},
               {"FileTooLarge", &texts.TooLarge}, {"DiskFull", &texts.DiskFull}, {"FileNotFound", &texts.NotFound},
               {"FileInUse", &texts.InUse}, {"FileSystemError", &texts.Other}});
    // Installs the texts as the platform's file-failure messages.
    platform::SetFailureTexts(texts);
}

void LoadLanguageTexts(const std::string& windowName, int32_t mode)
{
    // A single TThemeFiles serves whichever loader runs.
    const TThemeFiles files;
    const std::string name = LowerName(windowName);
    // A window that does not exist yet is skipped, and a name with no loader and no registered
    // part does nothing.
    if (name == "frmmain" && frmMain != nullptr)
        LoadMainTexts(files, *frmMain);
    else if (name == "frmscores" && frmScores != nullptr)
        LoadScoresTexts(files, *frmScores, mode);
    else if (name == "frmzoom" && frmZoom != nullptr)
        LoadZoomTexts(files, *frmZoom);
    else if (name == "frmabout" && frmAbout != nullptr)
        LoadAboutTexts(files, *frmAbout);
    else if (const auto part = LanguageParts().find(name); part != LanguageParts().end())
        part->second(files, mode);
}

void SetDefaultLanguageTexts()
{
    // Sets only the program's globals, the engine language and the Qt translations; no window is
    // touched.
    LoadProgramTexts(TThemeFiles(std::string(), std::string()));
}

void SetLanguagePart(const std::string& windowName, TLanguagePart part)
{
    const std::string name = LowerName(windowName);
    // An empty part unregisters the name, and registering a name again replaces its earlier part.
    if (part)
        LanguageParts()[name] = std::move(part);
    else
        LanguageParts().erase(name);
}

TOptionsTexts ReadOptionsTexts(const TThemeFiles& files)
{
    // The default-constructed structure supplies the fallbacks; the result is returned, and no
    // window is changed.
    TOptionsTexts texts;
    ReadTexts(files, "Options",
              {{"Title", &texts.Title},
               {"KeyboardDisposition", &texts.KeyboardDisposition},
               {"DifficultyLevel", &texts.DifficultyLevel},
               {"VeryEasyLevel", &texts.VeryEasyLevel},
               {"EasyLevel", &texts.EasyLevel},
               {"HardLevel", &texts.HardLevel},
               {"VeryHardLevel", &texts.VeryHardLevel},
               {"VeryEasyLevelHint", &texts.VeryEasyLevelHint},
               {"EasyLevelHint", &texts.EasyLevelHint},
               {"HardLevelHint", &texts.HardLevelHint},
               {"VeryHardLevelHint", &texts.VeryHardLevelHint},
               {"Miscellaneous", &texts.Miscellaneous},
               {"UseSounds", &texts.UseSounds},
               {"UseTheme", &texts.UseTheme},
               {"UpperCaseDisplay", &texts.UpperCaseDisplay},
               {"GameMode", &texts.GameMode},
               {"PlayAgainstTime", &texts.PlayAgainstTime},
               {"Second", &texts.Second},
               {"MultiPlayers", &texts.MultiPlayers},
               {"Players", &texts.Players},
               {"PlayersNames", &texts.PlayersNames},
               {"ClickToChange", &texts.ClickToChange}});
    texts.TitleColor = files.Color("WindowOptions", "TextColor.Title", 0xFFFFFF);
    texts.TitleShadowColor = files.Color("WindowOptions", "TextColor.TitleShadow", 0x808080);
    texts.NormalColor = files.Color("WindowOptions", "TextColor.Normal", 0x000000);
    return texts;
}

TCDPlayerTexts ReadCDPlayerTexts(const TThemeFiles& files)
{
    TCDPlayerTexts texts;
    ReadTexts(files, "CD-Player",
              {{"NumberOfTracks", &texts.NumberOfTracks},
               {"CurrentTrack", &texts.CurrentTrack},
               {"TrackTime", &texts.TrackTime},
               {"ElapsedTime", &texts.ElapsedTime},
               {"FastRewind", &texts.FastRewind},
               {"FastForward", &texts.FastForward},
               {"Play", &texts.Play},
               {"PreviousTrack", &texts.PreviousTrack},
               {"NextTrack", &texts.NextTrack},
               {"Stop", &texts.Stop},
               {"Pause", &texts.Pause},
               {"Eject", &texts.Eject},
               {"Exit", &texts.Exit},
               {"ChangeTextColor", &texts.ChangeTextColor},
               {"NoCDAudioSupport", &texts.NoCDAudioSupport},
               {"NoDriveOpen", &texts.NoDriveOpen},
               {"NoDisc", &texts.NoDisc},
               {"DriveDoesNotAnswer", &texts.DriveDoesNotAnswer},
               {"CannotOpenDrive", &texts.CannotOpenDrive},
               {"CommandRefused", &texts.CommandRefused},
               {"UnreadableTableOfContents", &texts.UnreadableTableOfContents},
               {"NoSuchTrack", &texts.NoSuchTrack}});
    // The entries follow the order of CDStatusTexts. The loop below is bounded by
    // CDStatusTexts.size(), so that array must not have more than these seven entries.
    const std::pair<const char*, const char*> statuses[] = {{"NotReady", "Non pr\xEAt"},
                                                            {"Stopped", "Arr\xEAt\xE9"},
                                                            {"Playing", "En cours de lecture"},
                                                            {"Recording", "En cours d'enregistrement"},
                                                            {"Seeking", "En cours de positionnement"},
                                                            {"Paused", "Suspendu"},
                                                            {"Empty", "Vide"}};
    for (size_t i = 0; i < CDStatusTexts.size(); ++i)
        CDStatusTexts[i] = files.Text("CD-Player", statuses[i].first, statuses[i].second).substr(0, CDStatusTextLength);
    return texts;
}

std::string StartCaption(const std::string& languageFilePath)
{
    // Reads the caption straight from the given file, after resolving its path's case, without
    // going through TThemeFiles; a file without the key gives the built-in caption.
    return platform::TIniFile(platform::ResolvePathCase(languageFilePath)).ReadString("Buttons", "Start", "D\xE9marrer");
}

} // namespace game
