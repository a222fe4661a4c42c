/*
 * Keeps the interface language code and installs Qt's own translations to match it.
 * UseQtTranslations records the code, takes out both translators it may have installed before, and
 * for French loads Qt's "qtbase_fr" from Qt's translation folder and installs it along with a
 * small translator that supplies the file dialog's type column words. Any other code leaves Qt
 * with neither translator. Function-static objects hold the code and both translators for the rest
 * of the program's run.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {
namespace {

constexpr int32_t FrenchCode = 33;

int32_t& InterfaceLanguage()
{
    // French until UseQtTranslations is called, so InterfaceIsFrench is true before any call.
    static int32_t code = FrenchCode;
    return code;
}

QTranslator& Translator()
{
    static QTranslator translator;
    return translator;
}

// The French texts of Qt's file dialog that the system's translation of Qt lacks: the type
// column names folders, links and drives with them.
class TFileDialogFrenchTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const struct {
            const char* English;
            const char* French;
        } texts[] = {{"Folder", "Dossier"}, {"Shortcut", "Raccourci"}, {"Drive", "Lecteur"}, {"Unknown", "Inconnu"}};
        // Any other context, or a text not in the table, gets a null QString, which sends Qt on to
        // the other translators or the source text.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        for (const auto& text : texts)
            if (qstrcmp(sourceText, text.English) == 0)
                return QString::fromLatin1(text.French);
        return {};
    }
};

TFileDialogFrenchTexts& FileDialogTranslator()
{
    static TFileDialogFrenchTexts translator;
    return translator;
}

} // namespace

QString QtTranslationLanguage(int32_t languageCode)
{
    // Only 33 maps to a Qt language; 1, for instance, gives an empty string, read by
    // UseQtTranslations as no translation needed.
    return languageCode == FrenchCode ? QStringLiteral("fr") : QString();
}

bool InterfaceIsFrench()
{
    return InterfaceLanguage() == FrenchCode;
}

bool UseQtTranslations(int32_t languageCode)
{
    InterfaceLanguage() = languageCode;
    QTranslator& translator = Translator();
    // Taken out first so that a second call neither installs a translator twice nor leaves the
    // previous language's texts in place.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::removeTranslator(&FileDialogTranslator());
    const QString language = QtTranslationLanguage(languageCode);
    if (language.isEmpty())
        return true;
    // When the Qt translation fails to load, neither translator is installed and the caller learns
    // it from false.
    if (!translator.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Qt consults the translator installed last first, so the qtbase texts come first and these
    // answer only what those lack; the result reported is the qtbase install's.
    QCoreApplication::installTranslator(&FileDialogTranslator());
    return QCoreApplication::installTranslator(&translator);
}

} // namespace platform
