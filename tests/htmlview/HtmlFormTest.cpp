// Forms in a real viewer: the controls a page makes (kinds, values, check states, options,
// text-area lines), the data a submission hands to OnFormSubmit, reset, radio groups, Enter in a
// lone edit box, MAXLENGTH and password boxes, image inputs, sizes that page numbers cannot blow
// up, list boxes, check boxes and radio buttons drawn whole, placing controls on the panel and
// hiding them when scrolled away, and a rendered form to look at.
#include "HtmlViewTest.h"

#include "htmlview/HtmlFormControls.h"
#include "htmlview/HtmlImages.h"
#include "htmlview/Section.h"
#include "htmlview/SectionList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>

#include <memory>
#include <typeinfo>

using namespace htmlview;

namespace {

// One OnFormSubmit call as the fixture records it: the form's action, target, encoding type and
// method, and the name=value lines in the order the handler received them.
struct TSubmission {
    std::string Action;
    std::string Target;
    std::string EncType;
    std::string Method;
    std::vector<std::string> Results;
};

// Viewer fixture that records every form submission and reaches controls by their index in the
// document's FormControls list. That list follows page order, as PageMakesControlsOfEveryKind
// checks, so index 0 is the first control written in the page.
class FormTest : public viewertest::ViewerFixture {
protected:
    std::vector<TSubmission> Submissions;

    // The handler is installed only after the base SetUp has prepared View. It appends one
    // TSubmission per call and filters nothing, so a test that expects no submission checks that
    // Submissions stays empty.
    void SetUp() override
    {
        ViewerFixture::SetUp();
        View.OnFormSubmit = [this](THtmlView*, const std::string& action, const std::string& target,
                                   const std::string& encType, const std::string& method,
                                   std::vector<std::string> results) {
            Submissions.push_back({action, target, encType, method, std::move(results)});
        };
    }

    // A reference to the live list. Each Load replaces the controls, and the last placement test
    // shows their widgets are freed, so an index or pointer taken before a Load means nothing
    // after it.
    std::vector<TFormControlObj*>& Controls() { return View.Document().FormControls; }

    template <class T>
    T& Control(size_t index)
    {
        // at() throws for an index past the end, and a control of another kind throws with the
        // index and type in the message. A wrong index therefore fails the test with a readable
        // error instead of a crash.
        auto* control = dynamic_cast<T*>(Controls().at(index));
        if (!control)
            throw std::runtime_error("control " + std::to_string(index) + " is not a " + typeid(T).name());
        return *control;
    }

    // The Qt widget of a control, of the type Q.
    template <class Q>
    Q* WidgetOf(size_t index)
    {
        // Each child widget of type Q is mapped to panel coordinates. The first whose centre falls
        // inside the control's TFormWidget rectangle is returned; left and top edges count, right
        // and bottom edges do not. The result is null when the control has no TFormWidget or no
        // such widget lies there, so callers assert before using it.
        for (Q* widget : Panel().findChildren<Q*>()) {
            const QPoint center = widget->mapTo(&Panel(), widget->rect().center());
            const TFormWidget* formWidget = Controls().at(index)->GetControl();
            if (formWidget && center.x() >= formWidget->Left() && center.x() < formWidget->Left() + formWidget->Width()
                && center.y() >= formWidget->Top() && center.y() < formWidget->Top() + formWidget->Height())
                return widget;
        }
        return nullptr;
    }

    // Submits the first form the way its only submit button would, and returns what arrives.
    std::vector<std::string> Submit(std::optional<std::string> extra = std::nullopt)
    {
        // Cleared first so the return value comes from this submission only. SubmitForm does not
        // deliver at once: the click test shows nothing arrives before DeliverPostedEvents. Extra
        // is the line a submit button would add, such as "go=Submit", which then ends the list.
        Submissions.clear();
        View.Document().Forms.at(0)->SubmitForm(extra);
        DeliverPostedEvents();
        // "(nothing)" makes a missing submission compare unequal to every expected list, including
        // the empty list an image input leaves after its click.
        return Submissions.empty() ? std::vector<std::string>{"(nothing)"} : Submissions.back().Results;
    }
};

TEST_F(FormTest, PageMakesControlsOfEveryKind)
{
    Load("<form><input name=t value=\"a b\"><input type=PASSWORD name=p><input type=hidden name=h value=1>"
         "<input type=checkbox name=c checked><input type=radio name=r value=x>"
         "<input type=submit><input type=reset value=Clear><input type=button><input type=odd name=o>"
         "<select name=s><option>one<option selected>two</select>"
         "<select name=m multiple><option>a</select><select name=z size=3></select>"
         "<textarea name=a>line</textarea></form>");
    // What each control must be: its concrete class, Name, Value, and whether it has a window
    // widget.
    struct Expected {
        const std::type_info& Kind;
        const char* Name;
        const char* Value;
        bool Window;
    };
    // The table fixes the defaults. A check box without VALUE has "On", and buttons without VALUE
    // take "Submit" or "Button". An unknown TYPE such as odd becomes an edit box. Select and
    // textarea keep an empty Value, and only the hidden input has no window.
    const Expected expected[] = {
        {typeid(TEditFormControlObj), "t", "a b", true},  {typeid(TEditFormControlObj), "p", "", true},
        {typeid(THiddenFormControlObj), "h", "1", false}, {typeid(TCheckBoxFormControlObj), "c", "On", true},
        {typeid(TRadioButtonFormControlObj), "r", "x", true}, {typeid(TButtonFormControlObj), "", "Submit", true},
        {typeid(TButtonFormControlObj), "", "Clear", true}, {typeid(TButtonFormControlObj), "", "Button", true},
        {typeid(TEditFormControlObj), "o", "", true},     {typeid(TComboFormControlObj), "s", "", true},
        {typeid(TListBoxFormControlObj), "m", "", true},  {typeid(TListBoxFormControlObj), "z", "", true},
        {typeid(TTextAreaFormControlObj), "a", "", true},
    };
    ASSERT_EQ(Controls().size(), std::size(expected));
    ASSERT_EQ(View.Document().Forms.size(), 1u);
    // Thirteen controls but twelve visible ones: the hidden input is the only one not counted.
    EXPECT_EQ(View.Document().Forms[0]->VisibleControlCount, 12);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        TFormControlObj& control = *Controls()[i];
        EXPECT_EQ(typeid(control), expected[i].Kind);
        EXPECT_EQ(control.Name, expected[i].Name);
        EXPECT_EQ(control.Value, expected[i].Value);
        EXPECT_EQ(control.HasWindowControl(), expected[i].Window);
    }
    EXPECT_EQ(WidgetOf<QLineEdit>(1)->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Control<TCheckBoxFormControlObj>(3).Checked());
    EXPECT_FALSE(Control<TRadioButtonFormControlObj>(4).Checked());
    EXPECT_EQ(Control<TButtonFormControlObj>(6).Kind, TButtonFormControlObj::TKind::Reset);
    EXPECT_EQ(WidgetOf<QComboBox>(9)->currentText(), "two");
    // A MULTIPLE select allows extended selection; the select with SIZE 3 at index 11 is also a
    // list box although it is not MULTIPLE.
    EXPECT_EQ(WidgetOf<QListView>(10)->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(WidgetOf<QPlainTextEdit>(12)->toPlainText(), "line");
}

TEST_F(FormTest, SubmissionGivesNameValueLinesInControlOrder)
{
    // METHOD is a made-up word here, to show how it is cut down in the recorded Method.
    Load("<form action=\"go.htm\" target=main enctype=text/plain method=postal>"
         "<input name=t value=\"x=1&y\"><input type=hidden name=h value=hv><input type=checkbox name=c>"
         "<input type=checkbox name=on checked><input type=radio name=r value=r1><input type=radio name=r value=r2 checked>"
         "<select name=m multiple><option value=1 selected>one<option selected>two<option>three</select>"
         "<select name=s><option value=v1>first<option>second</select>"
         "<textarea name=a>l1\nl2</textarea><input type=password name=p value=secret></form>");
    // One line per submitted value, in control order. The unchecked box c gives nothing, and only
    // the checked radio button r2 is sent. Each selected option of m gives its VALUE or else its
    // text ("m=1", "m=two"). The drop-down with no selected option sends its first option's value.
    // Each textarea line is a line of its own, and "x=1&y" passes unencoded.
    const std::vector<std::string> expected = {"t=x=1&y", "h=hv", "on=On", "r=r2", "m=1", "m=two", "s=v1",
                                               "a=l1", "a=l2", "p=secret", "go=Submit"};
    EXPECT_EQ(Submit("go=Submit"), expected);
    ASSERT_EQ(Submissions.size(), 1u);
    EXPECT_EQ(Submissions[0].Action, "go.htm");
    EXPECT_EQ(Submissions[0].Target, "main");
    EXPECT_EQ(Submissions[0].EncType, "text/plain");
    EXPECT_EQ(Submissions[0].Method, "post"); // cut to four letters, case kept
}

TEST_F(FormTest, SubmitButtonClickAddsItsNameAndValueLast)
{
    struct Case {
        const char* Button;
        std::vector<std::string> Results;
    };
    // A named submit button adds name=value last, with "Submit" as the default value; an unnamed
    // one adds no line at all.
    const Case cases[] = {
        {"<input type=submit name=go>", {"t=v", "go=Submit"}},
        {"<input type=submit name=go value=Send>", {"t=v", "go=Send"}},
        {"<input type=submit>", {"t=v"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        Submissions.clear();
        Load(std::string("<form method=Get><input name=t value=v>") + c.Button + "</form>");
        QPushButton* button = WidgetOf<QPushButton>(1);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(Submissions.empty()); // delivered from the event loop, never inside the click
        DeliverPostedEvents();
        ASSERT_EQ(Submissions.size(), 1u);
        EXPECT_EQ(Submissions[0].Results, c.Results);
        // METHOD is passed on as written, with its case kept.
        EXPECT_EQ(Submissions[0].Method, "Get");
    }
}

TEST_F(FormTest, NoMethodGivesGetAndNoHandlerNoSubmission)
{
    Load("<form><input name=t></form>");
    Submit();
    ASSERT_EQ(Submissions.size(), 1u);
    // A form without METHOD reports "Get".
    EXPECT_EQ(Submissions[0].Method, "Get");
    // With no OnFormSubmit handler set, SubmitForm still runs but nothing is delivered.
    View.OnFormSubmit = nullptr;
    Submissions.clear();
    View.Document().Forms[0]->SubmitForm(std::nullopt);
    DeliverPostedEvents();
    EXPECT_TRUE(Submissions.empty());
}

TEST_F(FormTest, EnterSubmitsOnlyALoneVisibleEdit)
{
    struct Case {
        const char* Controls;
        bool Submits;
    };
    // Enter submits only when the edit box is the form's only visible control. A hidden input does
    // not count against it, while a second edit box or a check box does.
    const Case cases[] = {
        {"<input name=q value=word>", true},
        {"<input name=q value=word><input type=hidden name=h value=1>", true},
        {"<input name=q value=word><input name=r>", false},
        {"<input name=q value=word><input type=checkbox name=c>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Controls);
        Submissions.clear();
        Load(std::string("<form>") + c.Controls + "</form>");
        QLineEdit* edit = WidgetOf<QLineEdit>(0);
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_Return);
        DeliverPostedEvents();
        EXPECT_EQ(Submissions.size(), c.Submits ? 1u : 0u);
        if (c.Submits) {
            // The edit box's value is the first line submitted.
            EXPECT_EQ(Submissions[0].Results.at(0), "q=word");
        }
    }
}

TEST_F(FormTest, TextTheCodePageCannotHoldIsRefused)
{
    Load("<form><input name=t><textarea name=a></textarea></form>");
    // Typed one character at a time, as a keyboard would.
    const auto type = [](QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            // Key_unknown carries no key code, so the event's text is all the widget has to
            // insert.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(widget, &press);
        }
    };
    type(WidgetOf<QLineEdit>(0), QString::fromUtf8("\u00e9t\u4e2d\u20ac"));
    type(WidgetOf<QPlainTextEdit>(1), QString::fromUtf8("\u0153\u4e2du"));
    // The submission holds single-byte code-page strings. The CJK character never reaches either
    // box, and each remaining character is sent as its one code-page byte, so the textarea sends
    // two bytes for its two remaining characters.
    EXPECT_EQ(Submit(), (std::vector<std::string>{"t=\xE9t\x80", "a=\x9Cu"}));
}

// MAXLENGTH limits what is typed: a longer VALUE is kept whole, and submitted and restored so;
// typing adds nothing until the text is shorter than the limit.
TEST_F(FormTest, ValueLongerThanMaxLengthIsKeptAndTypingStaysWithinIt)
{
    Load("<form><input name=f maxlength=3 value=abcdef><input name=g maxlength=3><input type=reset></form>");
    // The six-character VALUE survives a limit of 3, and the empty box sends "g=".
    EXPECT_EQ(Submit(), (std::vector<std::string>{"f=abcdef", "g="}));
    const auto type = [](QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(widget, &press);
        }
    };
    QLineEdit* f = WidgetOf<QLineEdit>(0);
    type(f, "x");
    // With six characters against a limit of 3, a typed character is refused.
    EXPECT_EQ(f->text().toStdString(), "abcdef");
    // Four backspaces at the end leave "ab", so only one character fits: of "xyz" only x is taken,
    // giving "abx".
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(f, Qt::Key_Backspace);
    type(f, "xyz");
    // Into the empty box, "1234" stops at three characters.
    type(WidgetOf<QLineEdit>(1), "1234");
    EXPECT_EQ(Submit(), (std::vector<std::string>{"f=abx", "g=123"}));
    // Reset brings back the whole over-long VALUE, not a version cut to the limit.
    QTest::mouseClick(WidgetOf<QPushButton>(2), Qt::LeftButton);
    EXPECT_EQ(Submit(), (std::vector<std::string>{"f=abcdef", "g="}));
}

TEST_F(FormTest, PasswordBoxShowsStars)
{
    Load("<form><input type=password name=p value=abc></form>");
    // The displayed text shows one star per character, so the three-letter value shows "***".
    EXPECT_EQ(WidgetOf<QLineEdit>(0)->displayText().toStdString(), "***");
}

TEST_F(FormTest, ResetRestoresEveryInitialState)
{
    Load("<form><input name=t value=start><input type=checkbox name=c checked><input type=radio name=r checked>"
         "<select name=s><option>a<option selected>b</select>"
         "<select name=m multiple><option selected>x<option>y</select>"
         "<textarea name=a>one\ntwo</textarea><input type=reset></form>");
    // Every control is changed, some through their Qt widget and some through the control object,
    // before the reset.
    WidgetOf<QLineEdit>(0)->setText("typed");
    Control<TCheckBoxFormControlObj>(1).SetChecked(false);
    Control<TRadioButtonFormControlObj>(2).SetChecked(false);
    WidgetOf<QComboBox>(3)->setCurrentIndex(0);
    QListView* list = WidgetOf<QListView>(4);
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Deselect);
    list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::Select);
    WidgetOf<QPlainTextEdit>(5)->setPlainText("other");
    // A checked radio button without VALUE sends an empty value ("r="), unlike the "On" of a check
    // box. The list box sends its option text "x" because it has no VALUE.
    const std::vector<std::string> initial = {"t=start", "c=On", "r=", "s=b", "m=x", "a=one", "a=two"};
    // This guards that the changes took effect, so the later equality proves the reset rather than
    // changes that never happened.
    EXPECT_NE(Submit(), initial);
    QTest::mouseClick(WidgetOf<QPushButton>(6), Qt::LeftButton);
    EXPECT_EQ(Submit(), initial);
}

TEST_F(FormTest, RadioButtonsOfOneNameUncheckEachOther)
{
    // Color and COLOR form one group, so names are compared without regard to case. The two radio
    // buttons without a name are checked and unchecked on their own.
    Load("<form><input type=radio name=Color value=red checked><input type=radio name=COLOR value=blue>"
         "<input type=radio name=size value=big checked><input type=radio value=n1 checked>"
         "<input type=radio value=n2></form>");
    // Clicking blue unchecks red despite the different case of their names.
    QTest::mouseClick(WidgetOf<QRadioButton>(1), Qt::LeftButton);
    EXPECT_FALSE(Control<TRadioButtonFormControlObj>(0).Checked());
    EXPECT_TRUE(Control<TRadioButtonFormControlObj>(1).Checked());
    EXPECT_TRUE(Control<TRadioButtonFormControlObj>(2).Checked()); // another name
    // Radio buttons without a name uncheck nothing.
    QTest::mouseClick(WidgetOf<QRadioButton>(4), Qt::LeftButton);
    EXPECT_TRUE(Control<TRadioButtonFormControlObj>(3).Checked());
    // A second click on a checked radio button keeps it checked.
    QTest::mouseClick(WidgetOf<QRadioButton>(1), Qt::LeftButton);
    EXPECT_TRUE(Control<TRadioButtonFormControlObj>(1).Checked());
}

TEST_F(FormTest, ClicksReachObjectClickWithTheOnClickText)
{
    std::vector<std::string> clicks;
    // Receives the clicked control and its ONCLICK text exactly as written, one entry per click in
    // click order.
    View.OnObjectClick = [&](THtmlView*, TFormControlObj* obj, const std::string& onClick) {
        clicks.push_back(obj->Name + ":" + onClick);
    };
    Load("<form><input type=button name=b onclick=\"go()\"><input type=checkbox name=c onclick=tick>"
         "<input type=radio name=r onclick=pick></form>");
    QTest::mouseClick(WidgetOf<QPushButton>(0), Qt::LeftButton);
    QTest::mouseClick(WidgetOf<QCheckBox>(1), Qt::LeftButton);
    QTest::mouseClick(WidgetOf<QRadioButton>(2), Qt::LeftButton);
    // Checked before any posted events are delivered, so OnObjectClick is called during the click
    // itself, unlike form submission.
    EXPECT_EQ(clicks, (std::vector<std::string>{"b:go()", "c:tick", "r:pick"}));
    DeliverPostedEvents();
    EXPECT_TRUE(Submissions.empty()); // a plain button submits nothing
}

TEST_F(FormTest, SelectOptionsAndRows)
{
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "<option>item " + std::to_string(i);
    // Option a has spaces around its text. In b, an OPTION with VALUE but no text is followed by
    // one with text. c has twenty options, and d has none.
    Load("<form><select name=a multiple><option value=1>  first  <option selected>second</select>"
         "<select name=b multiple><option value=1><option>takes the value</select>"
         "<select name=c multiple>" + twenty + "</select><select name=d multiple></select></form>");
    const auto& a = Control<TListBoxFormControlObj>(0).Options();
    ASSERT_EQ(a.size(), 2u);
    // The option text is trimmed of surrounding spaces.
    EXPECT_EQ(a[0].Text, "first");
    EXPECT_EQ(a[0].OptionValue, "1");
    EXPECT_FALSE(a[0].InitiallySelected);
    // OptionValue stays empty without a VALUE attribute; the submission then uses the text
    // instead.
    EXPECT_EQ(a[1].OptionValue, "");
    EXPECT_TRUE(a[1].InitiallySelected);
    const auto& b = Control<TListBoxFormControlObj>(1).Options();
    // The second OPTION of b does not make a second option: one remains, and it keeps the first
    // tag's VALUE.
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].OptionValue, "1");
    // A MULTIPLE select without SIZE shows at most 8 rows for its 20 options, and one with no
    // options still gets 1 row. The model holds all 20 options whatever the row count.
    EXPECT_EQ(Control<TListBoxFormControlObj>(2).Rows, 8);
    EXPECT_EQ(Control<TListBoxFormControlObj>(3).Rows, 1);
    EXPECT_EQ(WidgetOf<QListView>(2)->model()->rowCount(), 20);
}

// A list box shows whole the rows it is sized for, and no horizontal scroll bar takes one of
// them, even when its longest option fills its width.
TEST_F(FormTest, ListBoxShowsEveryRowOfItsSizeWhole)
{
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "<option>option " + std::to_string(i);
    Load("<form><select name=s size=3>" + twenty + "</select><select name=m multiple>" + twenty + "</select>"
         "<select name=f size=2><option>a<option>b</select></form>");
    // All three controls are list boxes: one with SIZE 3, one MULTIPLE (8 rows as above), and one
    // with SIZE 2 and exactly two options.
    for (size_t i = 0; i < Controls().size(); ++i) {
        SCOPED_TRACE(i);
        const int rows = Control<TListBoxFormControlObj>(i).Rows;
        QListView* list = WidgetOf<QListView>(i);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        const QRect viewport = list->viewport()->rect();
        for (int row = 0; row < rows; ++row) {
            const QRect place = list->visualRect(list->model()->index(row, 0));
            // Each row the box is sized for must lie wholly inside the viewport.
            EXPECT_TRUE(place.top() >= viewport.top() && place.bottom() <= viewport.bottom()) << "row " << row;
        }
        // No room left for part of a row more.
        EXPECT_EQ(list->visualRect(list->model()->index(rows - 1, 0)).bottom(), viewport.bottom());
    }
}

// Whether the indicator drawn in Image, a square at its top left as wide as it, shows each of its
// four sides: next to the middle of each side some pixel stands out from the square's middle.
bool ShowsFourSides(const QImage& image)
{
    // The smaller dimension is used, so the 13 x 14 radio image is still checked as a square.
    const int side = std::min(image.width(), image.height());
    const int middle = side / 2;
    // The reference colour is the centre pixel; for a 13-pixel side, middle is 6.
    const QColor inside = image.pixelColor(middle, middle);
    // A pixel stands out when its red, green and blue differences from the centre add up to more
    // than 150, out of 765 at most.
    const auto standsOut = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - inside.red()) + std::abs(c.green() - inside.green()) +
                   std::abs(c.blue() - inside.blue()) > 150;
    };
    const auto sideShows = [&](bool vertical, int line) {
        for (int depth = 0; depth < 2; ++depth)
            for (int along = middle - 1; along <= middle + 1; ++along) {
                const int across = line == 0 ? depth : line - depth;
                if (vertical ? standsOut(across, along) : standsOut(along, across))
                    return true;
            }
        return false;
    };
    return sideShows(true, 0) && sideShows(true, side - 1) && sideShows(false, 0) && sideShows(false, side - 1);
}

// Check boxes and radio buttons keep their small sizes and draw their whole box or circle within
// them, and the tick or dot when checked.
TEST_F(FormTest, CheckBoxesAndRadioButtonsAreDrawnWhole)
{
    Load("<form><input type=checkbox name=c><input type=checkbox name=d checked>"
         "<input type=radio name=r><input type=radio name=s checked></form>");
    const QImage box = WidgetOf<QCheckBox>(0)->grab().toImage();
    const QImage ticked = WidgetOf<QCheckBox>(1)->grab().toImage();
    const QImage radio = WidgetOf<QRadioButton>(2)->grab().toImage();
    const QImage dotted = WidgetOf<QRadioButton>(3)->grab().toImage();
    // Saved beside the test program only for looking at; nothing compares the files.
    box.save(QCoreApplication::applicationDirPath() + "/CheckBoxRender.png");
    radio.save(QCoreApplication::applicationDirPath() + "/RadioRender.png");
    // The box keeps 13 x 13 and the radio button 13 x 14.
    EXPECT_EQ(box.size(), QSize(13, 13));
    EXPECT_EQ(radio.size(), QSize(13, 14));
    EXPECT_TRUE(ShowsFourSides(box));
    EXPECT_TRUE(ShowsFourSides(radio));
    // Checking must change the image, showing the tick or dot is drawn.
    EXPECT_NE(ticked, box);
    EXPECT_NE(dotted, radio);
}

// A check box or radio button with the focus shows it as the style marks a focused one, also
// where the style's indicator alone does not: the Windows style's dotted frame.
TEST_F(FormTest, FocusedCheckBoxesAndRadioButtonsShowTheFocus)
{
    Load("<form><input type=checkbox name=c><input type=radio name=r></form>");
    // The window must be active before setFocus can give a widget the focus, which the test
    // asserts.
    View.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&View));
    // The style outlives every use, and each button's style is reset before it is destroyed, so no
    // button keeps a pointer to it.
    const std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
    ASSERT_NE(windows, nullptr);
    const std::vector<QAbstractButton*> buttons{WidgetOf<QCheckBox>(0), WidgetOf<QRadioButton>(1)};
    for (QAbstractButton* button : buttons) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->metaObject()->className());
        button->setStyle(windows.get());
        // The grab is compared before focus, with focus, and after focus: focus must change the
        // image, and clearing it must restore exactly the first image.
        const QImage unfocused = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        EXPECT_NE(button->grab().toImage(), unfocused);
        button->clearFocus();
        EXPECT_EQ(button->grab().toImage(), unfocused);
        button->setStyle(nullptr);
    }
}

// A list box offers choices: a double click or F2 on an item selects it and edits nothing.
TEST_F(FormTest, ListBoxItemsAreNotEditedInPlace)
{
    Load("<form><select name=m size=3><option>first<option>second</select></form>");
    QListView* list = WidgetOf<QListView>(0);
    ASSERT_NE(list, nullptr);
    const QModelIndex second = list->model()->index(1, 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F2);
    // Neither the double click nor F2 opened a line-edit editor in the viewport.
    EXPECT_EQ(list->viewport()->findChild<QLineEdit*>(), nullptr);
    // The double click still selected the second option of this single-select list.
    EXPECT_EQ(Submit(), std::vector<std::string>{"m=second"});
}

// A drop-down list makes its popup only when first opened: it still sizes by its font, and the
// popup shows its items in that font.
TEST_F(FormTest, DropDownListSizesAndOpensInItsFont)
{
    Load("<form><select name=s><option>un<option>deux</select></form>");
    QComboBox* combo = WidgetOf<QComboBox>(0);
    ASSERT_NE(combo, nullptr);
    // A plain combo box with the same font and items gives the size hint the viewer's box must
    // match, so making the popup late changes no size.
    QComboBox reference;
    reference.setFont(combo->font());
    reference.addItems({"un", "deux"});
    EXPECT_EQ(combo->sizeHint(), reference.sizeHint());
    EXPECT_GE(combo->height(), reference.sizeHint().height());
    combo->showPopup();
    // The popup, made only now, takes the combo box's font.
    EXPECT_EQ(combo->view()->font(), combo->font());
    combo->hidePopup();
}

TEST_F(FormTest, TextAreaLines)
{
    struct Case {
        const char* Content;
        std::vector<std::string> Lines;
    };
    // The cases fix how content is read. Lines split at line ends, and a leading line end makes an
    // empty first line. Tag-like text stays text. &amp; becomes & in the third case, but is kept
    // as written once a '<' comes before it. Empty content gives no lines at all.
    const Case cases[] = {
        {"one\ntwo", {"one", "two"}},
        {"\nafter a line end", {"", "after a line end"}},
        {"a &amp; b</b> <i>", {"a & b</b> <i>"}},
        {"<&amp;", {"<&amp;"}},
        {"a<b&amp;c", {"a<b&amp;c"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Content);
        Load(std::string("<form><textarea name=x>") + c.Content + "</textarea>after</form>");
        EXPECT_EQ(Control<TTextAreaFormControlObj>(0).InitialLines, c.Lines);
        std::vector<std::string> expected;
        for (const std::string& line : c.Lines)
            expected.push_back("x=" + line);
        // Each line is submitted as its own "x=" entry, so empty content submits nothing.
        EXPECT_EQ(Submit(), expected);
        // Text after the end tag is still found in the document, so the textarea content ended at
        // its end tag.
        EXPECT_NE(View.Document().FindText(0, "after", true), -1);
    }
}

TEST_F(FormTest, TabInATextAreaMovesOnAndTypesNothing)
{
    Load("<form><textarea name=x>ab</textarea><input name=y></form>");
    QPlainTextEdit* memo = WidgetOf<QPlainTextEdit>(0);
    ASSERT_NE(memo, nullptr);
    memo->moveCursor(QTextCursor::End);
    // Tab at the end moves focus on rather than inserting a tab character.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(memo->toPlainText(), "ab");
    EXPECT_EQ(Submit(), (std::vector<std::string>{"x=ab", "y="}));
}

TEST_F(FormTest, ImageInputSubmitsTheClickedPointOnce)
{
    Load("<form><input type=image name=map src=none.bmp width=40 height=30 border=0></form>");
    auto& button = Control<TImageFormControlObj>(0);
    // An image input has no window widget. It is drawn as the section's image, whose FormControl
    // points back at it.
    EXPECT_FALSE(button.HasWindowControl());
    const auto& section = dynamic_cast<const TSection&>(*View.Document().Items(0));
    const auto* picture = dynamic_cast<const TImageObj*>(section.Images[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->FormControl, &button);
    // The click is 12 and 7 pixels into the picture from its painted position, and the submission
    // carries those offsets.
    QTest::mouseClick(&Panel(), Qt::LeftButton, {}, QPoint(picture->PaintX + 12, picture->PaintY + 7));
    DeliverPostedEvents();
    ASSERT_EQ(Submissions.size(), 1u);
    EXPECT_EQ(Submissions[0].Results, (std::vector<std::string>{"map.x=12", "map.y=7"}));
    // The point is sent only for the click. A later plain submission gives an empty list, not
    // "(nothing)", so the image input adds no line of its own.
    EXPECT_EQ(Submit(), std::vector<std::string>{});
}

TEST_F(FormTest, ControlsOutsideFormsJoinAFormOfTheirOwn)
{
    // a comes before any form and gets a form of its own. c and d come after the explicit form and
    // share a third one.
    Load("<input name=a><form action=f><input name=b></form><input name=c><pre>x <input name=d> y</pre>");
    ASSERT_EQ(View.Document().Forms.size(), 3u);
    EXPECT_EQ(View.Document().Forms[0]->Controls().size(), 1u);
    EXPECT_EQ(View.Document().Forms[1]->Action, "f");
    // d counts although it sits inside PRE.
    EXPECT_EQ(View.Document().Forms[2]->Controls().size(), 2u); // c and the one in PRE
    // Text after an input inside PRE is kept.
    EXPECT_NE(View.Document().FindText(0, "y", true), -1);
}

TEST_F(FormTest, ControlsOfATableDroppedAsTooWideLeaveTheirForm)
{
    std::string wideCells;
    // Thirty cells, plus the one holding the inputs, give the table more columns than the viewer
    // accepts, which reports "Table has too many Columns".
    for (int i = 0; i < 30; ++i)
        wideCells += "<td>c";
    const std::string wide = "<table><tr>" + wideCells + "<td><input name=in value=x>"
                             "<input type=hidden name=h value=y><input type=checkbox name=c checked></table>";
    struct Case {
        const char* Name;
        std::string Table;
    };
    // The wide table stands alone or sits inside another table; in the second case the outer
    // table's input "outer" is dropped with it.
    const Case cases[] = {
        {"the wide table itself", wide},
        {"a table holding it", "<table><tr><td><input name=outer value=z>" + wide + "</table>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        Load("<form><input name=before value=1>" + c.Table + "<input name=after value=2></form>");
        DeliverPostedEvents();
        EXPECT_EQ(Errors, std::vector<std::string>{"Table has too many Columns"});
        std::vector<std::string> names;
        for (const TFormControlObj* control : Controls())
            names.push_back(control->Name);
        // Only the controls outside the dropped table remain.
        EXPECT_EQ(names, (std::vector<std::string>{"before", "after"}));
        EXPECT_EQ(View.Document().Forms.at(0)->VisibleControlCount, 2);
        EXPECT_EQ(Submit(), (std::vector<std::string>{"before=1", "after=2"}));
        // Their widgets went with them: nothing left on the panel to tab to.
        EXPECT_EQ(Panel().findChildren<QLineEdit*>().size(), 2);
        EXPECT_TRUE(Panel().findChildren<QCheckBox*>().isEmpty());
        // Later layouts and paints meet no trace of them.
        View.resize(View.width() + 40, View.height());
        Paint();
        EXPECT_EQ(Controls().size(), 2u);
    }
}

TEST_F(FormTest, PageNumbersCannotBlowUpControlSizes)
{
    // Extreme attribute values: a huge SIZE, a negative MAXLENGTH, a negative SIZE, "7,1", a huge
    // ROWS with a negative COLS, and list boxes of huge and zero SIZE.
    Load("<form><input size=2000000000 maxlength=-3 value=abc><input size=\"-5\"><input size=\"7,1\">"
         "<textarea rows=2000000000 cols=-4></textarea>"
         "<select multiple size=2000000000><option>a</select><select multiple size=0><option>a</select></form>");
    for (TFormControlObj* control : Controls()) {
        // Sizes stay within MaxControlSize plus a 100-pixel allowance, and widths never go
        // negative.
        EXPECT_LE(control->ControlWidth(), MaxControlSize + 100);
        EXPECT_LE(control->ControlHeight(), MaxControlSize + 100);
        EXPECT_GE(control->ControlWidth(), 0);
    }
    // A negative SIZE falls back to the default width, while "7,1" is read as its leading 7.
    EXPECT_EQ(Control<TEditFormControlObj>(1).WidthInChars, TEditFormControlObj::DefaultWidthInChars);
    EXPECT_EQ(Control<TEditFormControlObj>(2).WidthInChars, 7);
    // A negative COLS gives 30.
    EXPECT_EQ(Control<TTextAreaFormControlObj>(3).Cols, 30);
    EXPECT_EQ(Control<TListBoxFormControlObj>(5).Rows, 1); // SIZE 0: as many rows as options
    EXPECT_GT(Control<TListBoxFormControlObj>(5).ControlHeight(), 0);
    EXPECT_EQ(WidgetOf<QLineEdit>(0)->text(), "abc"); // no limit from a negative MAXLENGTH
}

TEST_F(FormTest, PaintPlacesControlsAndScrollingHidesThem)
{
    // LongPage(30) puts the bottom input below the first screen.
    Load("<form><input name=top>" + viewertest::LongPage(30) + "<input name=bottom></form>");
    TFormWidget& top = *Controls().at(0)->GetControl();
    TFormWidget& bottom = *Controls().at(1)->GetControl();
    EXPECT_TRUE(top.Visible());
    EXPECT_GE(top.Top(), 0);
    EXPECT_LT(top.Top(), Panel().height());
    EXPECT_FALSE(bottom.Visible());
    // After scrolling to the end, painting places the controls again: top is hidden and bottom is
    // shown.
    View.SetVerticalPosition(View.DocumentHeight());
    Paint();
    EXPECT_FALSE(top.Visible());
    EXPECT_TRUE(bottom.Visible());
    EXPECT_LT(bottom.Top(), Panel().height());
    // While a control has the focus, the unplaced ones stay reachable off screen.
    View.activateWindow();
    WidgetOf<QLineEdit>(1)->setFocus();
    // Lets the focus change reach the TFormWidget before Focused is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(bottom.Focused());
    EXPECT_TRUE(top.Visible());
    // The unplaced top control is made visible far off to the left at -4000, so the keyboard can
    // reach it while it stays unseen.
    EXPECT_EQ(top.Left(), -4000);
    // A page load frees the controls with their widgets.
    Load("<p>no form</p>");
    EXPECT_TRUE(Panel().findChildren<QLineEdit*>().isEmpty());
}

TEST_F(FormTest, RenderedFormForALook)
{
    // A fixed window size, so every control must fit the same panel width.
    View.resize(420, 300);
    Load("<h3>Inscription</h3><form>Nom : <input name=nom value=\"Garvo\" size=12><br>"
         "Mot de passe : <input type=password name=mdp value=abc size=8><br>"
         "<input type=checkbox name=son checked> Sons <input type=radio name=n value=1 checked> Facile "
         "<input type=radio name=n value=2> Difficile<br>"
         "Langue : <select name=l><option>Fran\xE7" "ais<option>English</select> "
         "<select name=m multiple size=3><option>un<option selected>deux<option>trois</select><br>"
         "<textarea name=t rows=2 cols=20>Une ligne\nDeux lignes</textarea><br>"
         "<input type=submit value=Envoyer> <input type=reset value=Effacer></form>");
    const QImage image = View.grab().toImage();
    // Saved beside the test program for looking at; the test itself checks only placement.
    image.save(QCoreApplication::applicationDirPath() + "/FormRender.png");
    // Every control is placed inside the panel.
    for (TFormControlObj* control : Controls()) {
        SCOPED_TRACE(control->Name);
        ASSERT_TRUE(control->GetControl()->Visible());
        EXPECT_GE(control->GetControl()->Left(), 0);
        EXPECT_LE(control->GetControl()->Left() + control->GetControl()->Width(), Panel().width());
    }
}

} // namespace
