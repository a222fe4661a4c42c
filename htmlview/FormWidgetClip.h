#pragma once
// The form widgets of a paint panel, shown by Qt only where they can be seen. A widget the page
// shows stays shown as far as the page is concerned (it keeps its place, counts as visible and
// Tab reaches it), but Qt shows it only while it meets the panel or holds its window's focus:
// thousands of shown widgets outside the panel make every repaint of it look at each of them.
//
// Tab reaches the page's widgets in page order, right after the viewer: the clip itself is an
// empty widget that stands in the window's focus chain where the page's widgets come, and Qt's
// own walk of the chain passes the widgets themselves (they take no Tab of Qt's), wherever Qt
// put them in the chain.
#include <QPointer>
#include <QWidget>

#include <list>
#include <unordered_map>

namespace htmlview {

// One widget of the panel, as the clip sees it.
class TClippedWidget {
public:
    virtual ~TClippedWidget() = default;
    // Whether the page shows it.
    virtual bool WantedVisible() const = 0;
    // Shows it now (and makes what it still lacks), for the focus it is about to take; returns
    // the widget that takes the focus for it.
    virtual QWidget* Reveal() = 0;
    // Shows or hides it in Qt after its place, the panel's size or the focus changed.
    virtual void UpdateShown() = 0;
};

class TFormWidgetClip : public QWidget {
public:
    // The panel's clip, made on first use beside the panel (or in it when the panel is a window
    // of its own), just after what is already there; it goes with the panel's parent.
    static TFormWidgetClip& Of(QWidget& panel);
    static TFormWidgetClip* Find(const QWidget& panel);

    // Outer is the widget's child of the panel; widgets are added in page order.
    void Add(const QWidget& outer, TClippedWidget& widget);
    void Remove(const QWidget& outer);
    // Whether Qt shows Outer, a child of the panel the page shows.
    bool Shows(const QWidget& outer) const;
    // Moves the focus from From as Tab (Next) or Backtab does, with every widget the page shows
    // counted as shown; false when no widget of the window takes it.
    bool MoveFocus(const QWidget& from, bool next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Qt's own Tab stopped here: the focus goes on into the page, or past it when it has no
    // widget to take it.
    void focusInEvent(QFocusEvent* event) override;

private:
    struct TEntry {
        const QWidget* Outer;
        TClippedWidget* Widget;
    };
    using TEntries = std::list<TEntry>;

    TFormWidgetClip(QWidget& panel, QWidget* parent);
    // The entry of the page widget that holds Widget (or is it); end() for none.
    TEntries::iterator EntryOf(const QWidget& widget);
    // Focuses the first page widget after From (Next) or before it that takes the focus; From
    // end() stands before the first and after the last.
    bool FocusPageWidget(TEntries::iterator from, bool next);
    // Walks the window's focus chain from From, the page's widgets standing at the clip's place.
    bool FocusInChain(const QWidget& from, bool next);

    QPointer<QWidget> Panel_; // none once gone, before its parent
    TEntries Entries_; // in page order
    std::unordered_map<const QWidget*, TEntries::iterator> Index_;
};

} // namespace htmlview
