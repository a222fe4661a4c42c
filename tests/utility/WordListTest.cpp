// The word list: filling from a dictionary, search as you type, clicks, keys and the spin edit.
#include "IndexFixture.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using utility::UserList;

namespace {

// Entries(2) gives "mot1[definition 1]\r\nmot2[definition 2]\r\n", so the tests can tell from the
// view which word i is shown by its "definition i".
std::string Entries(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "mot" + std::to_string(i) + "[definition " + std::to_string(i) + "]\r\n";
    return text;
}

// Whether the list paints no row: the inside of its frame is all of one colour.
bool ListBoxIsBlank(utility::TfrmIndex& window)
{
    // The box's right and bottom bounds are excluded by the -1. The top-left pixel gives the
    // reference colour, and any pixel inside that differs means a row was painted.
    const QImage painted = window.pbList->grab().toImage();
    const QRect box(QPoint(UserList.BoxLeft, UserList.BoxTop), QPoint(UserList.BoxRight - 1, UserList.BoxBottom - 1));
    const QRgb background = painted.pixel(box.topLeft());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (painted.pixel(x, y) != background)
                return false;
    return true;
}

} // namespace

TEST_F(TIndexTest, OpeningFillsTheListInFileOrder)
{
    utility::TfrmIndex& window = StartOn("animaux.dat", AnimalsDictionary);
    // The file's order is kept, not sorted: "chien" comes before "Cheval", which comes before
    // "chat".
    EXPECT_EQ(ListedWords(), (std::vector<std::string>{"chien", "Cheval", "chat"}));
    EXPECT_FALSE(ListBoxIsBlank(window));
    // Opening selects nothing (-1), while the top row and the spin edit start at 1, the first
    // word, since rows count from 1.
    EXPECT_EQ(UserList.SelectedIndex, -1);
    EXPECT_EQ(UserList.TopIndex, 1);
    EXPECT_EQ(window.seList->value(), 1);
    EXPECT_EQ(window.StatusPanel(2), "3 mot(s)");
    EXPECT_TRUE(window.edtList->isEnabled());
}

TEST_F(TIndexTest, SearchAsYouTypeSelectsAfterTheTimer)
{
    struct TCase {
        const char* typed;
        int32_t selected;
        const char* shown; // the definition's text, empty when none is shown
    };
    // ASCII letters fold, nothing else does; the first word in file order wins.
    const TCase cases[] = {
        {"CH", 1, "le meilleur ami"},
        {"cha", 3, "un petit animal"},
        {"chev", 2, "grand animal"},
        {"zebre", -1, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // The window is started afresh for each case, so no selection carries over; infoPage is
        // what the view shows before any word is chosen.
        utility::TfrmIndex& window = StartOn("animaux.dat", AnimalsDictionary);
        const std::string infoPage = ViewText();
        window.edtList->setText(QString::fromLatin1(c.typed));
        // Releasing a letter arms the one-second timer; the test calls timListTimer itself rather
        // than wait for it.
        window.edtListKeyUp(Qt::Key_A);
        EXPECT_TRUE(window.timList->isActive());
        EXPECT_EQ(window.timList->interval(), 1000);
        window.timListTimer();
        EXPECT_FALSE(window.timList->isActive());
        // Trace: "CH" folds to "ch" and first meets "chien" (1); "cha" skips "chien" and "Cheval"
        // to reach "chat" (3); "chev" finds "Cheval" (2) by folding; "zebre" finds nothing (-1).
        EXPECT_EQ(UserList.SelectedIndex, c.selected);
        // With no match the view keeps the page it showed before the search.
        EXPECT_EQ(ViewText(), *c.shown ? std::string(c.shown) : infoPage);
        // On a hit, the spin edit and the top row follow the selection.
        if (c.selected > 0) {
            EXPECT_EQ(window.seList->value(), c.selected);
            EXPECT_EQ(UserList.TopIndex, c.selected);
        }
    }
}

TEST_F(TIndexTest, ListKeysDoNotRestartTheSearch)
{
    utility::TfrmIndex& window = StartOn("animaux.dat", AnimalsDictionary);
    // Down is a list key: it moves the selection and leaves the search timer idle.
    window.edtListKeyUp(Qt::Key_Down);
    EXPECT_FALSE(window.timList->isActive());
}

TEST_F(TIndexTest, AccentedCapitalsAreNotFolded)
{
    StartOn("accents.dat", "\xE9t\xE9[saison]\r\n");
    EXPECT_FALSE(utility::UserListFind("\xC9T"));
    EXPECT_TRUE(utility::UserListFind("\xE9T"));
    EXPECT_TRUE(utility::UserListFind("")); // an empty text finds the first word
    // The empty search before it selected the first word.
    EXPECT_EQ(UserList.SelectedIndex, 1);
}

TEST_F(TIndexTest, ClickSelectsTheRowUnderThePoint)
{
    utility::TfrmIndex& window = StartOn("animaux.dat", AnimalsDictionary);
    // The row height comes from the list's own measures, so the click points follow whatever font
    // it uses.
    const int32_t rowHeight = utility::UserListRowHeight(UserList);
    struct TCase {
        int y;
        int32_t selected;
    };
    // The top 4 pixels belong to the first row; below the last row is the last word.
    const TCase cases[] = {{0, 1}, {4 + rowHeight, 2}, {4 + 2 * rowHeight + 1, 3}, {200, 3}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.y);
        window.pbListMouseUp(Qt::LeftButton, 10, c.y);
        EXPECT_EQ(UserList.SelectedIndex, c.selected);
        EXPECT_EQ(window.seList->value(), c.selected);
        EXPECT_EQ(UserList.TopIndex, 1); // a click never scrolls
    }
    EXPECT_EQ(ViewText(), "un petit animal");
    // A right click leaves the selection as it was.
    window.pbListMouseUp(Qt::RightButton, 10, 0);
    EXPECT_EQ(UserList.SelectedIndex, 3);
}

TEST_F(TIndexTest, SpinEditScrollsAgainAfterAClickOnItsOwnNumber)
{
    utility::TfrmIndex& window = StartOn("mots.dat", Entries(30));
    // Word 1 is already the spin edit's value, so the click leaves it unchanged; the later
    // setValue(7) must still scroll the list.
    window.pbListMouseUp(Qt::LeftButton, 10, 0); // word 1, which the spin edit holds already
    window.seList->setValue(7);
    EXPECT_EQ(UserList.TopIndex, 7);
}

TEST_F(TIndexTest, ListKeysMoveTheSelection)
{
    utility::TfrmIndex& window = StartOn("mots.dat", Entries(12));
    struct TCase {
        int32_t from;
        int key;
        int32_t to;
    };
    // From -1, Down gives 0 and Up gives 1. A page is 10 rows here: 1 goes to 11 and 11 back to 1,
    // 12 goes to 2, and 5 is clipped to the last word, 12; Down at 12 stays at 12.
    const TCase cases[] = {
        {-1, Qt::Key_Down, 0}, {0, Qt::Key_Down, 1},       {-1, Qt::Key_Up, 1},       {12, Qt::Key_Down, 12},
        {5, Qt::Key_PageDown, 12}, {1, Qt::Key_PageDown, 11}, {11, Qt::Key_PageUp, 1}, {12, Qt::Key_PageUp, 2},
        {6, Qt::Key_Home, 1},   {6, Qt::Key_End, 12},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.key));
        // The selection is set directly, so each key starts from a known row whatever the case
        // before it left.
        UserList.SelectedIndex = c.from;
        EXPECT_TRUE(window.FormKeyDown(c.key));
        EXPECT_EQ(UserList.SelectedIndex, c.to);
    }
    // The last case, End, leaves word 12 selected, and its definition is shown.
    EXPECT_EQ(ViewText(), "definition 12");
    // A letter is no list key, so FormKeyDown returns false and leaves the key to other handlers.
    EXPECT_FALSE(window.FormKeyDown(Qt::Key_A));
}

TEST_F(TIndexTest, EmptyListIgnoresClicksKeysAndSearches)
{
    // Start with no arguments opens no dictionary, so the list has no words.
    utility::TfrmIndex& window = Start({});
    window.pbListMouseUp(Qt::LeftButton, 10, 10);
    EXPECT_FALSE(window.FormKeyDown(Qt::Key_Down));
    EXPECT_FALSE(utility::UserListFind("a"));
    utility::UserListScrollTo(5);
    EXPECT_EQ(UserList.SelectedIndex, -1);
    // Scrolling an empty list leaves the top row at 0, not 1.
    EXPECT_EQ(UserList.TopIndex, 0);
    // The frame only: no row, not even an empty selected one.
    EXPECT_TRUE(ListBoxIsBlank(window));
    // The frame itself is still drawn: the pixel at x 1, halfway down, is black.
    EXPECT_EQ(window.pbList->grab().toImage().pixelColor(1, UserList.BoxBottom / 2), QColor(Qt::black));
}

TEST_F(TIndexTest, OneWordListKeepsTheSpinEditAtOne)
{
    utility::TfrmIndex& window = StartOn("un.dat", Entries(1));
    // With one word the spin edit is held at 1, and the top row does not move.
    window.seList->setValue(5);
    EXPECT_EQ(window.seList->value(), 1);
    EXPECT_EQ(UserList.TopIndex, 1);
}

TEST_F(TIndexTest, ScrollBarMovesTheTopRowAndTheSpinEdit)
{
    utility::TfrmIndex& window = StartOn("mots.dat", Entries(40));
    window.grab(); // painting enables the bar with the search box
    EXPECT_TRUE(window.sbList->isEnabled());
    window.sbListScroll(25);
    EXPECT_EQ(UserList.TopIndex, 25);
    EXPECT_EQ(window.seList->value(), 25);
    // The page step is the number of whole rows that fit in the list's height.
    EXPECT_EQ(window.sbList->pageStep(), window.pbList->height() / utility::UserListRowHeight(UserList));
}

TEST_F(TIndexTest, KeysReachTheListFromAnyControl)
{
    utility::TfrmIndex& window = StartOn("mots.dat", Entries(12));
    // Key clicks go to the focused widget, so the window is activated and focus is put on the add
    // box, which is not part of the list; End must still select word 12.
    window.activateWindow();
    window.edtAddWord->setFocus();
    QTest::keyClick(window.edtAddWord, Qt::Key_End);
    EXPECT_EQ(UserList.SelectedIndex, 12);
    EXPECT_EQ(ViewText(), "definition 12");

    // Each character typed into the search box is pressed and released, and the releases rearm the
    // timer.
    QTest::keyClicks(window.edtList, "mot3");
    EXPECT_TRUE(window.timList->isActive()); // released keys restart the search delay
    window.timListTimer();
    EXPECT_EQ(UserList.SelectedIndex, 3);
}

// Also from a control of a definition's form, made long after the window.
TEST_F(TIndexTest, KeysReachTheListFromAControlOfTheDefinition)
{
    // The first definition holds an HTML form, so showing it makes the viewer create a QLineEdit
    // child, long after the window was built.
    utility::TfrmIndex& window = StartOn("mots.dat", "un[<form><input name=n value=x></form>]\r\ndeux[second]\r\n");
    window.activateWindow();
    // Home selects word 1, whose definition brings up the form.
    ASSERT_TRUE(window.FormKeyDown(Qt::Key_Home));
    auto* edit = window.htmlViewer->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The view's next paint places it.
    QTRY_VERIFY(edit->isVisible());
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // Down pressed in the form's own edit still moves the list to word 2.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(UserList.SelectedIndex, 2);
    EXPECT_EQ(ViewText(), "second");
}
