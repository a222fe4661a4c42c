/*
 * HideTaskbar sets the full-screen state only when the window's frame exactly matches the screen's
 * size; ShowTaskbar clears just that state.
 */
#include "platform/Taskbar.h"

#include "platform/Screen.h"

#include <QWidget>

namespace platform {

void HideTaskbar(QWidget* window)
{
    if (window->frameGeometry().size() == QSize(ScreenWidth(), ScreenHeight()))
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
}

void ShowTaskbar(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
}

} // namespace platform
