/*
 * Storage for every program-wide variable, and ResetGameState, which gives them their start
 * values. Assigning {} gives structs and arrays their members' defaults; window edges get
 * UnsetPlace; zoom look and language get fixed defaults; every string is cleared.
 */
#include "game/globalDefs.h"

#include "platform/FileFailure.h"

namespace game {

TGameOptions GameOptions;

dictionary::TDictionaryWord CurrentWord;
int32_t MaxTries;
int32_t ResultLevel;
bool RoundInProgress;
int32_t ElapsedSeconds;
// One slot more than KeySlotCount, so slots are indexed 1..30 directly and slot 0 is left unused.
std::array<TKeySlot, KeySlotCount + 1> KeySlots;

std::array<TScores, 21> ScoreTable;
int32_t NewScoreRank;
int32_t ScoresWindowMode;
// Eight rows, one for each number of tries left from 0 to TriesPerWord (7); four columns, the
// title and three messages.
std::array<std::array<std::string, 4>, 8> ResultTexts;

std::string KeySuccessSound;
std::string KeyFailSound;
std::string SuccessSound;
std::string FailSound;

std::string DictionaryPath;
int32_t DictionaryWordCount;
dictionary::TDictionaryFile CurrentDictionary;

int32_t MainWindowLeft;
int32_t MainWindowTop;
int32_t OptionWindowLeft;
int32_t OptionWindowTop;
int32_t ScoreWindowLeft;
int32_t ScoreWindowTop;
int32_t ZoomWindowLeft;
int32_t ZoomWindowTop;

int32_t ZoomWindowVisible;
int32_t ZoomBackColor;
int32_t ZoomFontColor;
int32_t ZoomFontSize;

std::string HtmlInfoTextFR;
std::string HtmlInfoTextUS;

std::string ProgramFolder;
std::string HelpFolder;
std::string SoundsFolder;
std::string ThemesFolder;
std::string SettingsFilePath;
std::string ScoresFilePath;

std::string SiteAddressFrench;
std::string SiteAddressOther;
std::string MailAddress1;
std::string MailAddress2;
std::string MailName1;
std::string MailName2;
std::string AuthorName;
std::string AssociationSiteAddress;
std::string AssociationName;

std::string ThemeName;
std::string LanguageName;
std::string ThemeFolder;
std::string LanguageFolder;

int32_t LanguageCode;
std::string BytesText;
std::string DictionaryText;
std::string IndexFileText;
std::string WordsText;
std::string WordFoundText;
std::string WordsFoundText;
std::string TryRemainingText;
std::string TriesRemainingText;
std::string DefaultPlayerName;
std::string ZoomBackgroundMenuText;
std::string ZoomTextMenuText;
std::string ConnectToText;
std::string SendMailToText;
std::array<std::string, 7> CDStatusTexts;


void ResetGameState()
{
    // Back to the member defaults: AZERTY keys, first and last letter shown, 30 seconds per word,
    // two players, no player chosen.
    GameOptions = {};

    CurrentWord = {};
    // Both start at TriesPerWord, as for a fresh word with every try left.
    MaxTries = TriesPerWord;
    ResultLevel = TriesPerWord;
    RoundInProgress = false;
    ElapsedSeconds = 0;
    KeySlots = {};

    ScoreTable = {};
    NewScoreRank = 0;
    ScoresWindowMode = ScoresModeBestTen;
    ResultTexts = {};

    DictionaryWordCount = 0;
    CurrentDictionary = {};

    // Each edge is reached through a pointer, so one loop sets all eight to UnsetPlace.
    for (int32_t* edge : {&MainWindowLeft, &MainWindowTop, &OptionWindowLeft, &OptionWindowTop, &ScoreWindowLeft,
                          &ScoreWindowTop, &ZoomWindowLeft, &ZoomWindowTop})
        *edge = UnsetPlace;

    ZoomWindowVisible = 0;
    ZoomBackColor = DefaultZoomBackColor;
    ZoomFontColor = DefaultZoomFontColor;
    ZoomFontSize = DefaultZoomFontSize;

    // The language code and the failure texts are reset together, so both start as French.
    LanguageCode = LanguageCodeFrench;
    CDStatusTexts = {};
    platform::SetFailureTexts(platform::FrenchFailureTexts());

    // A string variable left out of this list keeps its value across resets.
    for (std::string* text :
         {&KeySuccessSound, &KeyFailSound, &SuccessSound, &FailSound, &DictionaryPath, &HtmlInfoTextFR, &HtmlInfoTextUS,
          &ProgramFolder, &HelpFolder, &SoundsFolder, &ThemesFolder, &SettingsFilePath, &ScoresFilePath,
          &SiteAddressFrench, &SiteAddressOther, &MailAddress1, &MailAddress2, &MailName1, &MailName2, &AuthorName,
          &AssociationSiteAddress, &AssociationName, &ThemeName, &LanguageName, &ThemeFolder, &LanguageFolder,
          &BytesText, &DictionaryText, &IndexFileText, &WordsText, &WordFoundText, &WordsFoundText,
          &TryRemainingText, &TriesRemainingText, &DefaultPlayerName, &ZoomBackgroundMenuText, &ZoomTextMenuText,
          &ConnectToText, &SendMailToText})
        text->clear();
}

} // namespace game
