// The document itself: its defaults, the background picture, the pictures it fetches through
// the shared cache, scrolling, layout and painting of its column, and the animation timer.
#include "htmlview/SectionList.h"

#include "htmlview/HtmlFormWidgets.h"
#include "htmlview/HtmlForms.h"
#include "htmlview/HtmlGif.h"
#include "htmlview/HtmlImageCache.h"
#include "htmlview/HtmlImageLoad.h"
#include "htmlview/HtmlMaps.h"
#include "platform/FileSystem.h"
#include "platform/TextTrim.h"
#include "platform/Windows1252.h"

#include <algorithm>

namespace htmlview {

using platform::TCanvas;
using platform::TBitmap;
using platform::TColor;
using platform::TRect;

// The timer is set up but not started: StartAnimationTimer starts it after each layout or paint,
// and only when there are animated pictures.
TSectionList::TSectionList(THtmlView* control, TPaintPanel* paintPanel, TCanvas& screen)
    : TCell(this), Control(control), PaintPanel(paintPanel), Screen_(screen)
{
    AnimationTimer.setInterval(AnimationInterval);
    QObject::connect(&AnimationTimer, &QTimer::timeout, [this] { AnimationTick(); });
}

TSectionList::~TSectionList()
{
    // Stopping first keeps a tick from stepping pictures while Clear lets them go.
    AnimationTimer.stop();
    Clear();
}

void TSectionList::Clear()
{
    // The cache hold on the background goes before its name is forgotten, and BackgroundFetched is
    // reset so the next BackgroundImage call fetches again.
    ReleaseBackground();
    BackgroundImageName.clear();
    BackgroundFetched = false;
    // The pictures and controls these point to go with the sections.
    FormControls.clear();
    Forms.clear();
    ImageMaps.clear();
    AnimatedImages.clear();
    PendingImages.clear();
    SelStart = 0;
    SelEnd = 0;
    TCell::Clear();
}

void TSectionList::SetDefaults(const std::string& fontName, const std::string& preFontName, int32_t fontSize,
                               TColor fontColor, TColor linkColor, TColor backgroundColor)
{
    // Longer names are cut to MaxFontNameLength characters; shorter ones are kept whole.
    FontName = fontName.substr(0, MaxFontNameLength);
    PreFontName = preFontName.substr(0, MaxFontNameLength);
    FontSize = fontSize;
    FontColor = fontColor;
    LinkColor = linkColor;
    // The colour goes through SetBackgroundColor so the BackgroundChanged handler hears of it, and
    // fonts are refreshed only once every field is set.
    SetBackgroundColor(backgroundColor);
    RefreshFonts();
}

void TSectionList::SetBackgroundColor(TColor color)
{
    BackgroundColor = color;
    // An unset handler is skipped.
    if (BackgroundChanged)
        BackgroundChanged(*this);
}

void TSectionList::SetBackgroundImageName(const std::string& name)
{
    // The old picture's cache hold is given back at once; clearing BackgroundFetched lets the next
    // BackgroundImage call fetch the new name.
    ReleaseBackground();
    BackgroundImageName = name;
    BackgroundFetched = false;
}

void TSectionList::ReleaseBackground()
{
    BackgroundBitmap = nullptr;
    // Only a successful fetch stores a key, so after a failed or pending fetch nothing is
    // released.
    if (!BackgroundKey_.empty())
        ImageCache().ReleaseImage(BackgroundKey_);
    BackgroundKey_.clear();
}

const TBitmap* TSectionList::BackgroundImage()
{
    // A name is tried at most once until Clear or SetBackgroundImageName, whatever the outcome.
    // With images off, BackgroundFetched stays false, so turning them on later still fetches.
    if (!ShowImages || BackgroundFetched || BackgroundImageName.empty() || BackgroundBitmap)
        return BackgroundBitmap;
    std::string name = BackgroundImageName;
    // Only names read as files are expanded; a request handler gets the name as written.
    if (!ImageRequest && ExpandPath)
        name = ExpandPath(name);
    uint8_t transparentMode = NoTransparency;
    bool delayed = false;
    bool fromCache = false;
    const TBitmap* mask = nullptr;
    if (TBitmapItem* item = FetchImage(name, transparentMode, delayed, fromCache, mask)) {
        BackgroundKey_ = name;
        BackgroundBitmap = item->Bitmap.get();
    } else if (delayed) {
        // The handler will deliver the picture later: the name is queued with no owner, and it is
        // not requested again here.
        PendingImages.push_back({name, nullptr});
    }
    BackgroundFetched = true;
    return BackgroundBitmap;
}

namespace {

// The cache entry of a GIF: a still one becomes a bitmap with its own mask (or the TRANSP
// mask), an animated one stays a GIF.
std::unique_ptr<TBitmapItem> GifItem(std::unique_ptr<TGIFImage> gif, bool still, uint8_t& transparentMode)
{
    auto item = std::make_unique<TBitmapItem>();
    if (!still) {
        item->Gif = std::move(gif);
        return item;
    }
    const TBitmap* picture = gif->Bitmap();
    if (picture == nullptr)
        return nullptr;
    item->Bitmap = std::make_unique<TBitmap>(*picture);
    // The GIF's own transparency wins over a requested lower-left mode, and transparentMode
    // reports that back to the caller.
    if (const TBitmap* mask = gif->HasTransparency() ? gif->Mask() : nullptr) {
        item->MaskBitmap = std::make_unique<TBitmap>(*mask);
        transparentMode = GifTransparent;
    } else if (transparentMode == LowerLeftTransparent) {
        // The mask is made from the copy, since the GIF itself is destroyed when this function
        // returns.
        item->MaskBitmap = MakeMask(*item->Bitmap, false, 0);
    }
    return item;
}

std::unique_ptr<TBitmapItem> BitmapItem(std::unique_ptr<TBitmap> bitmap, std::unique_ptr<TBitmap> mask)
{
    // A failed load gives no item, and any mask is dropped with it.
    if (!bitmap)
        return nullptr;
    auto item = std::make_unique<TBitmapItem>();
    item->Bitmap = std::move(bitmap);
    item->MaskBitmap = std::move(mask);
    return item;
}

void DropUnusedPictures()
{
    // Passed to the GIF readers as a callback.
    ImageCache().DropUnused();
}

constexpr size_t MaxExtensionLength = 6;

// Only the file part is looked at, so a dot in a folder name never counts. The compare ignores
// case: "pics/A.GIF" matches, while "a.gif.bmp" yields ".bmp" and "a.gifx" yields ".gifx", and
// neither matches.
bool HasGifExtension(const std::string& name)
{
    const std::string file = platform::ExtractFileName(name);
    const size_t dot = file.rfind('.');
    return dot != std::string::npos && platform::AnsiSameText(file.substr(dot, MaxExtensionLength), ".gif");
}

} // namespace

std::unique_ptr<TBitmapItem> TSectionList::RequestImage(const std::string& name, uint8_t& transparentMode,
                                                        bool& delayed)
{
    const std::string* stream = nullptr;
    // The handler sets stream. The WaitStream pointer means the picture comes later, and null or
    // empty means there is none.
    ImageRequest(name, stream);
    if (stream == WaitStream()) {
        delayed = true;
        return nullptr;
    }
    if (stream == nullptr || stream->empty())
        return nullptr;
    const TPictureKind kind = PictureKind(*stream);
    // A GIF is known by its content here, not its name; if it cannot be decoded, the general
    // loader tries the same bytes.
    if (kind == pkGif87a || kind == pkGif89a) {
        bool still = false;
        if (std::unique_ptr<TGIFImage> gif = CreateGIFFromStream(*stream, still, DropUnusedPictures))
            return GifItem(std::move(gif), still, transparentMode);
    }
    std::unique_ptr<TBitmap> mask;
    std::unique_ptr<TBitmap> bitmap = LoadPictureStream(stream, transparentMode, mask);
    return BitmapItem(std::move(bitmap), std::move(mask));
}

std::unique_ptr<TBitmapItem> TSectionList::ReadImageFile(const std::string& name, uint8_t& transparentMode)
{
    // Surrounding control characters and spaces are trimmed and the path's letter case resolved. A
    // GIF that fails to decode falls through to the general loader.
    const std::string path = platform::ResolvePathCase(platform::TrimControlAndSpace(name));
    if (HasGifExtension(path)) {
        bool still = false;
        if (std::unique_ptr<TGIFImage> gif = CreateGIFFromFile(path, still, DropUnusedPictures))
            return GifItem(std::move(gif), still, transparentMode);
    }
    std::unique_ptr<TBitmap> mask;
    std::unique_ptr<TBitmap> bitmap = LoadPictureFileMasked(path, transparentMode, mask);
    return BitmapItem(std::move(bitmap), std::move(mask));
}

TBitmapItem* TSectionList::FetchImage(const std::string& name, uint8_t& transparentMode, bool& delayed,
                                      bool& fromCache, const TBitmap*& mask)
{
    // Every output is reset first, so each early return leaves defined values.
    delayed = false;
    fromCache = false;
    mask = nullptr;
    const std::string key = ImageCacheKey(name);
    if (key.empty())
        return nullptr;
    TStringBitmapList& cache = ImageCache();
    if (const int index = cache.IndexOf(key); index >= 0)
        return TakeCachedImage(index, transparentMode, fromCache, mask);
    std::unique_ptr<TBitmapItem> item =
        ImageRequest ? RequestImage(name, transparentMode, delayed) : ReadImageFile(name, transparentMode);
    if (!item)
        return nullptr;
    // The mode is recorded only with a mask, so later cache hits can tell whether the mask is the
    // GIF's own.
    item->TransparencyKind = item->MaskBitmap ? transparentMode : NoTransparency;
    if (const int index = cache.AddObject(key, item); index >= 0) {
        TBitmapItem& added = cache.Item(index);
        mask = added.MaskBitmap.get();
        return &added;
    }
    // A handler that fetched the same name meanwhile filled the entry: that one serves, and
    // the picture read here goes.
    const int cached = cache.IndexOf(key);
    // If the key is still absent, nothing is returned, and delayed keeps what RequestImage set.
    return cached >= 0 ? TakeCachedImage(cached, transparentMode, fromCache, mask) : nullptr;
}

TBitmapItem* TSectionList::TakeCachedImage(int index, uint8_t& transparentMode, bool& fromCache,
                                           const TBitmap*& mask)
{
    fromCache = true;
    TBitmapItem& item = ImageCache().TakeImage(index);
    if (item.Bitmap) {
        // A GIF's own mask overrides the requested mode. A lower-left request on a cached picture
        // without a mask builds one and stores it in the entry, so later users share it. Animated
        // entries, which have no Bitmap, leave mode and mask as they were.
        if (item.TransparencyKind == GifTransparent) {
            transparentMode = GifTransparent;
        } else if (transparentMode == LowerLeftTransparent) {
            if (!item.MaskBitmap)
                item.MaskBitmap = MakeMask(*item.Bitmap, false, 0);
            if (item.MaskBitmap)
                item.TransparencyKind = LowerLeftTransparent;
        }
        mask = item.MaskBitmap.get();
    }
    return &item;
}

void TSectionList::SetScrollTop(int32_t y)
{
    // An unchanged position returns early, so the placed controls are not cleared again. A new one
    // marks ScrollChanged, so the next Paint hides controls it did not place.
    if (y == ScrollTop)
        return;
    ScrollTop = y;
    ScrollChanged = true;
    ClearPlacedControls(*this);
}

void TSectionList::StartAnimationTimer()
{
    // With no animated pictures the timer stays stopped.
    if (!AnimatedImages.empty())
        AnimationTimer.start();
}

int32_t TSectionList::Layout(TCanvas& canvas, int32_t y, int32_t width, int32_t& maxWidth, int32_t& charIndex)
{
    // A tick must not step frames while the lines move; form controls get their sizes on this
    // canvas before the cells lay out.
    AnimationTimer.stop();
    SetFormSizes(*this, canvas);
    const int32_t height = TCell::Layout(canvas, y, width, maxWidth, charIndex);
    for (TAnimatedPicture* picture : AnimatedImages) {
        // Loop count and frame timing start again with the new layout.
        picture->SetCurrentFrame(1);
        picture->SetAnimate(false);
        picture->SetAnimate(true);
    }
    // Every line may have moved: only the next paint places the controls again, as after a load.
    ClearPlacedControls(*this);
    HideUnplacedControls(*this);
    StartAnimationTimer();
    return height;
}

int32_t TSectionList::Paint(TCanvas& canvas, const TRect& clipRect, int32_t paintClipWidth, int32_t x, int32_t y)
{
    AnimationTimer.stop();
    // Only the pictures this paint draws step on the timer; drawing sets the flag again.
    for (TAnimatedPicture* picture : AnimatedImages)
        picture->ShowIt = false;
    const int32_t bottom = TCell::Paint(canvas, clipRect, paintClipWidth, x, y);
    // Hiding is needed only after a scroll; clearing the flag keeps later paints from repeating
    // it.
    if (ScrollChanged)
        HideUnplacedControls(*this);
    ScrollChanged = false;
    StartAnimationTimer();
    return bottom;
}

int32_t TSectionList::SectionTop(int n) const
{
    // Sums the heights of the sections before n, but never past the last section. With heights
    // 100, 200, 50: n=2 gives 300, n=10 gives 300 too, and an empty list or n<=0 gives 0. The
    // 64-bit sum is clamped into the int32 range.
    const int last = std::min(n, Count() - 1);
    int64_t top = 0;
    for (int i = 0; i < last; ++i)
        top += Items(i)->Height;
    return ClampInt32(top);
}

void TSectionList::AnimationTick()
{
    // Only pictures drawn by the last paint have ShowIt set; the others keep their frame.
    for (TAnimatedPicture* picture : AnimatedImages)
        if (picture->ShowIt)
            picture->CheckTime(PaintPanel);
    AnimationTimer.setInterval(AnimationInterval);
}

void TSectionList::ShowProcessError(const std::string& message)
{
    // With no handler set, the message is dropped.
    if (ShowErrorBox)
        ShowErrorBox(message);
}

void TSectionList::DropFormControlsOf(const TSectionBase& section)
{
    // Controls whose column is owned by this section are dropped from every form; the forms
    // themselves stay.
    std::unordered_set<const TCell*> columns;
    section.AddOwnColumns(columns);
    for (const auto& form : Forms)
        form->DropControls([&columns](const TFormControlObj& control) { return columns.contains(control.Column); });
}

} // namespace htmlview
