#include "game/TfrmSplashScreen.h"

#include "game/GameResources.h"
#include "game/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace game {

TfrmSplashScreen::TfrmSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setPixmap(BuiltInPicture(QStringLiteral("splash/picture")));
    imgSplash->setGeometry(0, 0, 290, 385);
    setFixedSize(imgSplash->size());
    setCursor(Qt::WaitCursor);
    QApplication::instance()->installEventFilter(this);
}

void TfrmSplashScreen::ShowNow()
{
    CenterOnScreen(this);
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A box or dialog that the start-up shows (a dictionary that cannot be read, the open dialog)
// would lie under this window, which a window manager keeps above all others: it steps aside.
bool TfrmSplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != this) {
        const auto* window = qobject_cast<QWidget*>(watched);
        if (window != nullptr && window->isWindow() && window->isModal())
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace game
