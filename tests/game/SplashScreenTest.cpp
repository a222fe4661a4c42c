// The splash picture stays on top of all windows while the game's windows are made; a box or a
// dialog that the start-up shows meanwhile (a dictionary that cannot be read, the open dialog)
// must not lie under it, where the player could neither see nor answer it.
#include "game/GameResources.h"
#include "game/TfrmSplashScreen.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(SplashScreen, StepsAsideForABoxOfTheStartUpButNotForAnotherWindow)
{
    InitGameResources();
    TfrmSplashScreen splash;
    splash.ShowNow();
    ASSERT_TRUE(splash.isVisible());

    QWidget window;
    window.show();
    EXPECT_TRUE(splash.isVisible()) << "a window that asks nothing of the player";

    QDialog box;
    bool splashShownWithTheBox = true;
    QTimer::singleShot(0, &box, [&] {
        splashShownWithTheBox = splash.isVisible();
        box.reject();
    });
    box.exec();
    EXPECT_FALSE(splashShownWithTheBox);
}

} // namespace
} // namespace game
