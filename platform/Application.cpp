/*
 * Start-up helpers for the Qt application. PreferX11 must run before the QApplication is made,
 * since Qt picks its platform plugin then. TGuardedApplication shows an error box for a
 * std::exception that escapes event delivery. The two path helpers return the arguments after the
 * program name, and the program folder, in the program's path encoding.
 */
#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/FileFailure.h"
#include "platform/Windows1252.h"

#include <QDir>

#include <cstring>
#include <exception>

namespace platform {

void PreferX11(int argc, char** argv)
{
    // X11 is chosen only when a display exists and neither the environment nor the command line,
    // in either "-platform" form, already names a platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return;
    qputenv("QT_QPA_PLATFORM", "xcb");
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorBox(FailureMessage(error));
    }
    // After the box is shown, the event counts as not handled; exceptions not derived from
    // std::exception are not caught here.
    return false;
}

std::vector<std::string> ProgramArguments()
{
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    std::vector<std::string> paths;
    for (const QString& argument : arguments)
        paths.push_back(PathFromUnicode(argument));
    return paths;
}

std::string ProgramFolderPath()
{
    return PathFromUnicode(QDir::fromNativeSeparators(QApplication::applicationDirPath()));
}

} // namespace platform
