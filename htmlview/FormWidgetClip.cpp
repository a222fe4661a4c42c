/*
 * Keeps a paint panel's form widgets in page order in a list, with a hash index from each outer
 * widget to its list entry; list iterators stay valid when other entries come and go, so Remove
 * and EntryOf need no search of the list. A resize of the panel, seen through an event filter,
 * makes each entry update whether Qt shows it, and Shows gives the rule. The clip is an empty Tab
 * stop: when focus lands on it, or leaves a page widget, the focus goes to the next page widget
 * that is wanted and enabled, or on along the window's focus chain from the clip.
 */
#include "htmlview/FormWidgetClip.h"

#include <QEvent>
#include <QFocusEvent>

namespace htmlview {

namespace {

// Whether Qt's own Tab would stop at Widget.
bool TabStop(const QWidget& widget, const QWidget& window)
{
    // A focus proxy means the focus would go elsewhere, so such a widget is not counted as a stop.
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.focusProxy() == nullptr
        && widget.isEnabled() && widget.isVisibleTo(&window);
}

bool HoldsWindowFocus(const QWidget& widget)
{
    const QWidget* focus = widget.window()->focusWidget();
    // Focus in any descendant counts, such as an inner field of a compound widget.
    return focus != nullptr && (focus == &widget || widget.isAncestorOf(focus));
}

Qt::FocusReason TabReason(bool next)
{
    return next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
}

} // namespace

// Beside the panel rather than in it: the page's widgets alone are the panel's children, so
// that deleting them in page order takes each from the front of its list of children.
TFormWidgetClip::TFormWidgetClip(QWidget& panel, QWidget* parent) : QWidget(parent), Panel_(&panel)
{
    setFocusPolicy(Qt::TabFocus);
    // Zero size and no mouse, yet shown, because Qt's focus chain only stops at a visible widget.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    show();
    panel.installEventFilter(this);
}

TFormWidgetClip& TFormWidgetClip::Of(QWidget& panel)
{
    if (TFormWidgetClip* clip = Find(panel))
        return *clip;
    // Beside the panel unless the panel is a window, where it has no parent to share.
    QWidget* parent = panel.isWindow() ? &panel : panel.parentWidget();
    return *new TFormWidgetClip(panel, parent);
}

TFormWidgetClip* TFormWidgetClip::Find(const QWidget& panel)
{
    const QWidget* parent = panel.isWindow() ? &panel : panel.parentWidget();
    // A linear scan of the parent's children, matched by panel so that several panels can share a
    // parent.
    for (QObject* child : parent->children())
        if (auto* clip = dynamic_cast<TFormWidgetClip*>(child); clip && clip->Panel_ == &panel)
            return clip;
    return nullptr;
}

void TFormWidgetClip::Add(const QWidget& outer, TClippedWidget& widget)
{
    // Appended at the end, so page order is call order.
    Index_[&outer] = Entries_.insert(Entries_.end(), TEntry{&outer, &widget});
}

void TFormWidgetClip::Remove(const QWidget& outer)
{
    if (const auto found = Index_.find(&outer); found != Index_.end()) {
        Entries_.erase(found->second);
        Index_.erase(found);
    }
}

bool TFormWidgetClip::Shows(const QWidget& outer) const
{
    // Outer is a child of the panel, so its geometry is in panel coordinates and is compared with
    // the panel's own rect; once the panel is gone only the focus counts.
    return (Panel_ && outer.geometry().intersects(Panel_->rect())) || HoldsWindowFocus(outer);
}

TFormWidgetClip::TEntries::iterator TFormWidgetClip::EntryOf(const QWidget& widget)
{
    if (!Panel_ || !Panel_->isAncestorOf(&widget))
        return Entries_.end();
    // Climbs from Widget to the panel, so a button inside a page widget's frame maps to that
    // frame's entry.
    for (const QWidget* w = &widget; w != nullptr && w != Panel_; w = w->parentWidget())
        if (const auto found = Index_.find(w); found != Index_.end())
            return found->second;
    return Entries_.end();
}

bool TFormWidgetClip::FocusPageWidget(TEntries::iterator from, bool next)
{
    // A page out of sight takes no focus: Qt moves the focus out of a viewer being hidden by
    // this walk, and it would stay in the hidden page.
    if (!Panel_ || !Panel_->isVisible())
        return false;
    for (auto test = from;;) {
        // end() is both ends: forward from end() goes to the first entry and from the last back to
        // end(), which stops the walk; backward from end() goes to the last. With A and B, Next
        // from end() tries A, then B, then stops.
        if (next)
            test = test == Entries_.end() ? Entries_.begin() : std::next(test);
        else if (test == Entries_.begin())
            return false;
        else
            test = std::prev(test);
        if (test == Entries_.end())
            return false;
        if (test->Widget->WantedVisible() && test->Outer->isEnabled()) {
            // Reveal may give no widget; the walk then goes on to the next entry.
            if (QWidget* target = test->Widget->Reveal()) {
                target->setFocus(TabReason(next));
                return true;
            }
        }
    }
}

bool TFormWidgetClip::FocusInChain(const QWidget& from, bool next)
{
    const QWidget& window = *from.window();
    const auto step = [next](const QWidget* w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget* test = step(&from); test != nullptr && test != &from; test = step(test)) {
        // Reaching the clip means reaching the page's place, so the page is tried from its start,
        // or from its end for Backtab.
        if (test == this) {
            if (FocusPageWidget(Entries_.end(), next))
                return true;
        } else if (EntryOf(*test) == Entries_.end() && TabStop(*test, window)) {
            test->setFocus(TabReason(next));
            return true;
        }
    }
    return false;
}

bool TFormWidgetClip::MoveFocus(const QWidget& from, bool next)
{
    if (const auto entry = EntryOf(from); entry != Entries_.end())
        return FocusPageWidget(entry, next) || FocusInChain(*this, next);
    return FocusInChain(from, next);
}

bool TFormWidgetClip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel_ && event->type() == QEvent::Resize)
        for (const TEntry& entry : Entries_)
            entry.Widget->UpdateShown();
    return QWidget::eventFilter(watched, event);
}

void TFormWidgetClip::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Any reason other than Backtab, a click included, counts as forward.
    const bool next = event->reason() != Qt::BacktabFocusReason;
    // With no page widget to take it, the focus moves on along the chain; if nothing there takes
    // it, it stays on the clip.
    if (!FocusPageWidget(Entries_.end(), next))
        FocusInChain(*this, next);
}

} // namespace htmlview
