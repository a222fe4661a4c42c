// Loading, layout for the control's width, the scroll bars, keys, resizing, document positions
// and painting.
#include "htmlview/HtmlView.h"

#include "htmlview/HtmlImageCache.h"
#include "htmlview/PaintPanel.h"
#include "htmlview/ScrollBar32.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Windows1252.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace htmlview {

namespace {

// Longest anchor kept after a '#' in a file name; LoadDocument cuts a longer one to its first 255
// characters.
constexpr size_t MaxAnchorLength = 255;

} // namespace

// Builds the page that shows a picture file alone. A double quote in the name becomes &quot; so
// that it cannot end the src attribute: a"b.png gives <img src="a&quot;b.png">.
std::string ImageFileTag(const std::string& fileName)
{
    std::string tag = "<img src=\"";
    for (const char c : fileName) {
        if (c == '"')
            tag += "&quot;";
        else
            tag += c;
    }
    return tag + "\">";
}

// Shared by both loads and by Clear: empties the document, trims the image cache only when asked,
// sets the viewer's default fonts and colours again and forgets the anchors. The caret goes back
// to the start, and -1 marks that no mouse press is under way.
void THtmlView::PrepareDocument(bool purgeImageCache)
{
    // The page's controls go: a focus in one of them stays with the viewer, not with no widget.
    if (Panel_->isAncestorOf(window()->focusWidget()))
        setFocus(Qt::OtherFocusReason);
    Document_->Clear();
    if (purgeImageCache)
        ImageCache().AgeAndTrim();
    Document_->SetDefaults(DefFontName_, DefPreFontName_, DefFontSize_, DefFontColor_, DefHotSpotColor_,
                           DefBackground_);
    AnchorNames_.clear();
    CaretIndex_ = 0;
    MouseDownIndex_ = -1;
}

// An empty source with loop 0 and the last flag true asks the handler to stop what plays; sounds
// that the page asks for pass false.
void THtmlView::StopBackgroundSound()
{
    if (OnSoundRequest)
        OnSoundRequest(this, std::string(), 0, true);
}

// The callbacks the parser is given. Sound is set only when the viewer has a sound handler, so
// without one the parser gets none.
TParseHandlers THtmlView::HtmlHandlers()
{
    TParseHandlers handlers;
    handlers.Include = OnInclude;
    if (OnSoundRequest)
        handlers.Sound = [this](const std::string& src, int32_t loop) { OnSoundRequest(this, src, loop, false); };
    handlers.Meta = [this](const std::string& httpEq, const std::string& name, const std::string& content) {
        MetaReceived(httpEq, name, content);
    };
    return handlers;
}

// Ignored while another load or layout is running. A null buffer or a size of zero or less parses
// as an empty page. The page has no file, so LoadedFileName_ is cleared, and no history entry is
// made.
void THtmlView::LoadFromBuffer(const char* buffer, int32_t bufSize)
{
    if (Processing_)
        return;
    const std::string_view text = buffer != nullptr && bufSize > 0
                                      ? std::string_view(buffer, static_cast<size_t>(bufSize))
                                      : std::string_view();
    WithProcessing(false, [&] {
        PendingRefreshDelay_ = 0;
        PrepareDocument(true);
        StopBackgroundSound();
        // What was read before a parse error is shown before the error goes on.
        std::exception_ptr parseError;
        // A parse error is caught so that the part already read is laid out, scrolled to the top
        // and repainted before the error is rethrown.
        try {
            ParseHtmlBuffer(*Document_, AnchorNames_, text, ParsedHead_, HtmlHandlers());
        } catch (...) {
            parseError = std::current_exception();
        }
        FinishLoading();
        ScrollToY(0);
        SetHorizontalPosition(0);
        Panel_->update();
        LoadedFileName_.clear();
        if (parseError)
            std::rethrow_exception(parseError);
    });
    // Runs after the processing block has ended. A rethrown parse error never reaches it, so a
    // failed load reports no refresh.
    FireMetaRefresh();
}

void THtmlView::LoadFromFile(const std::string& fileName)
{
    LoadIntoHistory(fileName, dkHtml);
}

void THtmlView::LoadImageFile(const std::string& fileName)
{
    LoadIntoHistory(fileName, dkPicture);
}

// Records the old file, title, place and kind before loading. Only a change of file or kind adds
// the old page to the history, so reloading the same file adds nothing. If LoadDocument throws, no
// entry is made.
void THtmlView::LoadIntoHistory(const std::string& fileName, uint8_t kind)
{
    if (Processing_ || fileName.empty())
        return;
    const std::string oldFile = LoadedFileName_;
    const std::string oldTitle = PageTitle_;
    const TDocumentPosition oldPosition = GetDocumentPosition();
    const uint8_t oldKind = DocumentKind_;
    LoadDocument(fileName, kind);
    if (LoadedFileName_ != oldFile || DocumentKind_ != oldKind)
        AddToHistory(oldFile, oldTitle, oldKind, oldPosition);
}

// Splits "help.htm#top" into the file "help.htm" and the anchor "top". The pending refresh is
// cleared before anything else, so an old one cannot fire. A missing file throws before the
// current document is touched.
void THtmlView::LoadDocument(const std::string& fileName, uint8_t kind)
{
    std::string name = fileName;
    std::string anchor;
    if (const size_t hash = name.find('#'); hash != std::string::npos) {
        anchor = name.substr(hash + 1, MaxAnchorLength);
        name.erase(hash);
    }
    PendingRefreshDelay_ = 0;
    WithProcessing(true, [&] {
        const std::string path = platform::ResolvePathCase(name);
        if (!platform::FileExists(path))
            throw platform::EInOutError("Can't locate file: " + name);
        PrepareDocument(true);
        // As with a buffer, a read error still lets the file name and kind be recorded and the
        // partial page be laid out.
        std::exception_ptr readError;
        try {
            ParseDocument(path, kind);
        } catch (...) {
            readError = std::current_exception();
        }
        const std::string oldFileName = LoadedFileName_;
        LoadedFileName_ = platform::FullPathName(path);
        DocumentKind_ = kind;
        FinishLoading();
        // An anchor that is found decides the place. Otherwise a new file starts at the top left,
        // and the same file keeps its vertical place, which ScrollToY clamps to the new page's
        // height.
        if (!anchor.empty() && JumpToAnchor(anchor)) {
            // The anchor decides the place.
        } else if (LoadedFileName_ != oldFileName) {
            ScrollToY(0);
            SetHorizontalPosition(0);
        } else {
            // The same file again keeps its place, within the new page's height.
            ScrollToY(VerticalPosition());
        }
        Panel_->update();
        if (readError)
            std::rethrow_exception(readError);
    });
    FireMetaRefresh();
}

// A picture is parsed from its generated tag with only the include handler: it stops no sound and
// passes no sound or meta requests. An HTML file first stops the previous page's background sound.
void THtmlView::ParseDocument(const std::string& path, uint8_t kind)
{
    if (kind == dkPicture) {
        TParseHandlers handlers;
        handlers.Include = OnInclude;
        ParseHtmlBuffer(*Document_, AnchorNames_, ImageFileTag(path), ParsedHead_, handlers);
        return;
    }
    StopBackgroundSound();
    ParseHtmlFile(*Document_, AnchorNames_, path, ParsedHead_, HtmlHandlers());
}

void THtmlView::FinishLoading()
{
    PageTitle_ = ParsedHead_.Title;
    BaseHref_ = ParsedHead_.BaseHref;
    BaseTargetName_ = ParsedHead_.BaseTarget;
    Document_->BackgroundImage();
    LayoutDocument();
}

// Reports only a positive delay, and only when a handler is set.
void THtmlView::FireMetaRefresh()
{
    if (PendingRefreshDelay_ > 0 && OnMetaRefresh)
        OnMetaRefresh(this, PendingRefreshDelay_, PendingRefreshURL_);
}

// Unlike a load, it keeps the image cache untouched. With both sizes set to zero, UpdateScrollBars
// hides both bars.
void THtmlView::Clear()
{
    if (Processing_)
        return;
    PrepareDocument(false);
    BaseHref_.clear();
    BaseTargetName_.clear();
    PageTitle_.clear();
    // An empty page has no size: the bars go and the view is back at the top.
    DocumentHeight_ = 0;
    DocumentWidth_ = 0;
    UpdateScrollBars();
    ScrollToY(0);
    SetHorizontalPosition(0);
    StopBackgroundSound();
    Panel_->update();
}

bool THtmlView::VerticalBarsAllowed() const
{
    return ScrollBars_ == TScrollStyle::ssVertical || ScrollBars_ == TScrollStyle::ssBoth;
}

bool THtmlView::HorizontalBarsAllowed() const
{
    return ScrollBars_ == TScrollStyle::ssHorizontal || ScrollBars_ == TScrollStyle::ssBoth;
}

// LayingOut_ stays true during layout so that PanelPaint draws nothing of a half-laid page. It is
// reset before any exception is rethrown.
void THtmlView::LayoutDocument()
{
    DocumentWidth_ = 0;
    LayingOut_ = true;
    try {
        // The layout width leaves out room for the vertical bar whenever that bar is allowed, even
        // if it will not be shown. With a width of 400, a bar of 16, a border (inset 3) and
        // margins of 10, the text gets 400-16-3-20 = 361, never less than 1.
        const int32_t inset = BorderStyle_ == THTMLBorderStyle::htNone ? 1 : 3;
        const bool vertical = VerticalBarsAllowed();
        const int32_t available =
            std::max(1, width() - (vertical ? ScrollBarWidth_ : 0) - inset - 2 * MarginWidth_);
        int32_t maxWidth = 0;
        int32_t charIndex = 0;
        const int32_t height = Document_->Layout(Screen_, MarginHeight_, available, maxWidth, charIndex);
        DocumentWidth_ = maxWidth;
        // The bottom margin is added once, or twice when vertical bars are allowed. The sum is
        // taken in 64 bits and clamped, so a huge page cannot overflow.
        DocumentHeight_ = ClampInt32(int64_t{height} + (vertical ? 2 : 1) * int64_t{MarginHeight_});
    } catch (...) {
        LayingOut_ = false;
        throw;
    }
    LayingOut_ = false;
    UpdateScrollBars();
}

void THtmlView::RelayoutKeepingPosition()
{
    if (Processing_)
        return;
    WithProcessing(false, [this] { LayoutKeepingPosition(); });
}

// The place is kept as a section and an offset into it, so after a width change the same content
// comes back to the top of the view.
void THtmlView::LayoutKeepingPosition()
{
    const TDocumentPosition position = GetDocumentPosition();
    LayoutDocument();
    SetDocumentPosition(position);
}

// MaxDocumentWidth caps the width before the bars are chosen.
void THtmlView::UpdateScrollBars()
{
    DocumentWidth_ = std::min(DocumentWidth_, MaxDocumentWidth);
    const int32_t b = BorderStyle_ == THTMLBorderStyle::htNone ? 0 : 1;
    const int32_t w = width();
    const int32_t h = height();
    const int32_t bar = ScrollBarWidth_;
    const int32_t contentWidth = 2 * MarginWidth_ + DocumentWidth_;
    bool vertical = false;
    bool horizontal = false;
    // Each bar can bring on the other. For example, with w=400, h=300, bar=16, a page height of
    // 290 and a content width of 390: 290 is under 298, but it is at least 282 and 390 is over
    // 384, so the vertical bar shows. The vertical bar then leaves too little width, so the
    // horizontal bar shows too.
    if (VerticalBarsAllowed()) {
        vertical = DocumentHeight_ >= h - 2 ||
                   (HorizontalBarsAllowed() && DocumentHeight_ >= h - 2 - bar && contentWidth > w - bar);
        horizontal = HorizontalBarsAllowed() && (contentWidth > w || (vertical && contentWidth > w - bar));
    } else {
        horizontal = HorizontalBarsAllowed() && contentWidth > w;
    }
    const int32_t viewWidth = vertical ? w - bar : w;
    const int32_t panelWidth = std::max(0, viewWidth - 2 * b);
    const int32_t panelHeight = std::max(0, h - 2 * b - (horizontal ? bar : 0));
    Panel_->setGeometry(b, b, panelWidth, panelHeight);

    // HorizontalMaximum_ is never less than the panel width, so the bar's range never goes below
    // 0.
    HorizontalMaximum_ = std::max(contentWidth, panelWidth);
    HScrollBar_->setGeometry(b, h - bar - b, panelWidth, bar);
    HScrollBar_->setPageStep(std::max(1, viewWidth - 20));
    HScrollBar_->setRange(0, std::max(0, HorizontalMaximum_ - panelWidth));
    HScrollBar_->setVisible(horizontal);

    VScrollBar_->setGeometry(w - bar - b, b, bar, panelHeight);
    // A page step is one line less than the panel's height, so one line stays in view; it is never
    // less than one line.
    VScrollBar_->LargeChange = std::max(LineStep, panelHeight - LineStep);
    VScrollBar_->setVisible(vertical);
    VScrollBar_->ApplyRange(VScrollBar_->Position(), panelHeight + 1, 0, DocumentHeight_);
}

// This is 0 when the page is no taller than the panel.
int32_t THtmlView::MaxScrollY() const
{
    return std::max(0, DocumentHeight_ - Panel_->height());
}

int32_t THtmlView::VerticalPosition() const
{
    return VScrollBar_->Position();
}

// An unchanged position skips ScrollToY and its full repaint.
void THtmlView::SetVerticalPosition(int32_t value)
{
    value = std::clamp(value, 0, MaxScrollY());
    if (value != VerticalPosition())
        ScrollToY(value);
}

// Keeps the bar and the document's scroll top in step, then repaints the whole panel.
void THtmlView::ScrollToY(int32_t y)
{
    y = std::clamp(y, 0, MaxScrollY());
    VScrollBar_->MoveTo(y);
    Document_->SetScrollTop(y);
    Panel_->update();
}

int32_t THtmlView::HorizontalPosition() const
{
    return HScrollBar_->value();
}

void THtmlView::SetHorizontalPosition(int32_t x)
{
    HScrollBar_->setValue(std::clamp(x, 0, std::max(0, HorizontalMaximum_ - Panel_->width())));
}

// Gives the section at the top of the view and how far into it the view is. If no section is
// there, it returns an empty position.
TDocumentPosition THtmlView::GetDocumentPosition() const
{
    int32_t sectionTop = 0;
    int position = 0;
    if (!Document_->SectionAtY(VerticalPosition(), sectionTop, position))
        return {};
    return {position, VerticalPosition() - sectionTop};
}

// Sections out of range are ignored. Top plus offset is summed in 64 bits and clamped.
void THtmlView::SetDocumentPosition(const TDocumentPosition& position)
{
    if (position.Section < 0 || position.Section >= Document_->Count())
        return;
    ScrollToY(ClampInt32(int64_t{Document_->SectionTop(position.Section)} + position.Offset));
}

// The target is computed in 64 bits, so a step near the int32 limits cannot overflow before the
// clamp. The panel shifts the pixels it already has by the distance moved instead of repainting
// everything.
void THtmlView::VerticalScroll(TScrollCode code, int32_t trackPosition)
{
    setFocus();
    const int32_t old = VScrollBar_->Position();
    int64_t target = old;
    switch (code) {
    case TScrollCode::LineUp: target = int64_t{old} - LineStep; break;
    case TScrollCode::LineDown: target = int64_t{old} + LineStep; break;
    case TScrollCode::PageUp: target = int64_t{old} - VScrollBar_->LargeChange; break;
    case TScrollCode::PageDown: target = int64_t{old} + VScrollBar_->LargeChange; break;
    case TScrollCode::Top: target = 0; break;
    case TScrollCode::Bottom: target = MaxScrollY(); break;
    case TScrollCode::Track: target = trackPosition; break;
    case TScrollCode::None: break;
    }
    const int32_t position = static_cast<int32_t>(std::clamp<int64_t>(target, 0, MaxScrollY()));
    VScrollBar_->MoveTo(position);
    Document_->SetScrollTop(position);
    Panel_->scroll(0, old - position);
}

// A move of exactly one line shifts the existing pixels. Any other move, such as a page step or
// Home, repaints the panel.
void THtmlView::ScrollByKeyTo(int64_t y)
{
    const int32_t old = VerticalPosition();
    const int32_t position = static_cast<int32_t>(std::clamp<int64_t>(y, 0, MaxScrollY()));
    VScrollBar_->MoveTo(position);
    Document_->SetScrollTop(position);
    if (std::abs(old - position) == LineStep)
        Panel_->scroll(0, old - position);
    else
        Panel_->update();
}

// The key is passed as a variable to OnKeyDown; a key of 0 after the call is taken to mean the
// handler has dealt with it. Scrolling clamps, so End's target of the full page height stops at
// MaxScrollY. The typed text reaches OnKeyPress one character at a time, and only when it fits the
// code page.
void THtmlView::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyDown)
        OnKeyDown(this, key, event->modifiers());
    const int64_t old = VerticalPosition();
    switch (key) {
    case 0: break; // taken by the handler
    case Qt::Key_PageUp: ScrollByKeyTo(old - VScrollBar_->LargeChange); break;
    case Qt::Key_PageDown: ScrollByKeyTo(old + VScrollBar_->LargeChange); break;
    case Qt::Key_End: ScrollByKeyTo(DocumentHeight_); break;
    case Qt::Key_Home: ScrollByKeyTo(0); break;
    case Qt::Key_Up: ScrollByKeyTo(old - LineStep); break;
    case Qt::Key_Down: ScrollByKeyTo(old + LineStep); break;
    case Qt::Key_Left: SetHorizontalPosition(HorizontalPosition() - HorizontalStep); break;
    case Qt::Key_Right: SetHorizontalPosition(HorizontalPosition() + HorizontalStep); break;
    default: QWidget::keyPressEvent(event); break;
    }
    std::string typed;
    if (OnKeyPress && platform::UnicodeToAnsi(event->text(), typed))
        for (const char c : typed)
            OnKeyPress(this, c);
}

void THtmlView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its press, not its release.
    if (OnKeyUp && !event->isAutoRepeat()) {
        int key = event->key();
        OnKeyUp(this, key, event->modifiers());
    }
    QWidget::keyReleaseEvent(event);
}

void THtmlView::wheelEvent(QWheelEvent* event)
{
    // A notch is DefaultDeltasPerStep (120). Integer division drops partial turns, so a fine
    // wheel's 60 gives 0 and the event is ignored, leaving it for the parent. A delta of 240
    // scrolls up by 2 * WheelLines lines.
    const int64_t notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0) {
        event->ignore();
        return;
    }
    ScrollByKeyTo(VerticalPosition() - notches * WheelLines * LineStep);
}

void THtmlView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RunGuarded([this] {
        // The page is laid out again only when the width has changed since the last layout and no
        // load is running; otherwise only the bars are fitted to the new size. The place is then
        // clamped to the new height.
        if (width() == LayoutWidth_ || Processing_) {
            UpdateScrollBars();
        } else {
            RelayoutKeepingPosition();
            LayoutWidth_ = width();
        }
        if (DocumentHeight_ < Panel_->height())
            SetDocumentPosition({});
        else
            ScrollToY(VerticalPosition());
        SetHorizontalPosition(HorizontalPosition());
    });
}

void THtmlView::PanelPaint(platform::TCanvas& canvas)
{
    // Skipped while layout runs, since sections may be half laid out.
    if (LayingOut_)
        return;
    const platform::TRect area{MarginWidth_, 1, Panel_->width(), Panel_->height()};
    Document_->Paint(canvas, area, MaxDocumentWidth, MarginWidth_ - HorizontalPosition(), MarginHeight_);
}

// The background colour fills the clip when there is no usable tile or the tiling throws.
void THtmlView::PaintBackground(platform::TCanvas& canvas, const platform::TRect& clip)
{
    canvas.Brush().Color = Panel_->Color;
    canvas.Brush().Style = platform::TBrushStyle::bsSolid;
    const platform::TBitmap* tile = Document_->BackgroundBitmap;
    // A picture without pixels is no background.
    if (ViewImages() && tile != nullptr && tile->Width() > 0 && tile->Height() > 0) {
        try {
            // Tiles are aligned to the page, not to the window.
            const int32_t bw = tile->Width();
            const int32_t bh = tile->Height();
            // The first tile is placed at or before the clip. For example, with a tile width of 64
            // and a horizontal position of 150, x0 = -22. With clip.Left = 100 it moves on by
            // 122/64*64 = 64 to 42, and that tile covers 42 to 106.
            int32_t x0 = -(HorizontalPosition() % bw);
            int32_t y0 = -(VerticalPosition() % bh);
            if (clip.Left > x0)
                x0 += (clip.Left - x0) / bw * bw;
            if (clip.Top > y0)
                y0 += (clip.Top - y0) / bh * bh;
            for (int32_t y = y0; y < clip.Bottom; y += bh)
                for (int32_t x = x0; x < clip.Right; x += bw)
                    canvas.Draw(x, y, *tile);
            return;
        } catch (const std::exception&) {
            // A failed tiling leaves the plain colour.
        }
    }
    canvas.FillRect(clip);
}

} // namespace htmlview
