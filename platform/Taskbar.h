#pragma once
// The game hides the desktop's taskbar on a screen exactly as wide as its window, so as to have
// the whole screen. No Linux desktop lets a program hide another's panel, but window managers
// keep a full-screen window above their panels: hiding the taskbar shows a window as large as
// the screen full screen, showing it again takes it back to its own place. A window smaller than
// the screen (a taller screen) keeps its place, as full screen would move it to the corner.
#include <Qt>

class QWidget;

namespace platform {

// A borderless window that stays on top of all windows, the full-screen one included. Window
// managers rank a focused full-screen window above "always on top" ones, but keep a window's
// own side windows (transient for it: made with it as parent) above it; and while one of them
// has the focus, the full-screen window keeps its place above the panels.
inline constexpr Qt::WindowFlags OnTopSideWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Window, a top-level window, full screen when it is as large as the screen; one not shown yet
// takes that state when it is shown.
void HideTaskbar(QWidget* window);
// Window no longer full screen.
void ShowTaskbar(QWidget* window);

} // namespace platform
