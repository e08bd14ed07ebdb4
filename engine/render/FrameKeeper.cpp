#include "render/FrameKeeper.h"

#include "core/Log.h"
#include "render/PixelRects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace stage {
namespace {

static_assert(sizeof(Vertex) == 20, "vertices are compared as bytes: they must have no padding");

// At most this many boxes of change are drawn; more are merged, the pair
// that grows least first.
constexpr size_t kMostBoxes = 32;
// The boxes drawn are copied to the screen as at most this many.
constexpr size_t kMostCopies = 4;
// What a box costs of its own, as pixels: two boxes are drawn as one where
// that draws at most this many pixels more.
constexpr int64_t kBoxCostInPixels = 1024;
// Changes over more than this share of the window are drawn as a whole
// frame: the boxes would cost as much, and the kept frame's copy on top.
constexpr double kWholeShare = 0.5;
// Whole frames in a row after which they go straight into the window
// (a screen that keeps moving all over saves the kept frame's copy).
constexpr int kStraightAfter = 2;
// Boxes refused by the window this many times in a row (each costing two
// whole frames) and the window's own pixels are not used again.
constexpr int kMostRefusals = 3;

// The pixels one box around both would draw beyond what the two draw apart
// (what they share counted once).
int64_t growth(const PixelRect& a, const PixelRect& b) {
    return area(united(a, b)) - area(a) - area(b) + area(intersection(a, b));
}

// The whole pixels a triangle's corners can reach.
PixelRect boundsOf(const Vertex* vertices, size_t count) {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    const int right = static_cast<int>(std::ceil(x1)), bottom = static_cast<int>(std::ceil(y1));
    return {left, top, right - left, bottom - top};
}

// The pixels a quad surely fills, whose centres it holds: where its four
// corners are those of an upright rectangle; none where it is turned.
std::optional<PixelRect> coveredPixels(const Vertex* quad) {
    float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, quad[i].position.x), x1 = std::max(x1, quad[i].position.x);
        y0 = std::min(y0, quad[i].position.y), y1 = std::max(y1, quad[i].position.y);
    }
    int corners = 0; // one bit for each corner of the rectangle met
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = quad[i].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1))
            return std::nullopt;
        corners |= 1 << ((p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0));
    }
    if (corners != 0xf)
        return std::nullopt;
    const int left = static_cast<int>(std::ceil(x0)), top = static_cast<int>(std::ceil(y0));
    const int right = static_cast<int>(std::floor(x1)), bottom = static_cast<int>(std::floor(y1));
    if (right <= left || bottom <= top)
        return std::nullopt;
    return PixelRect{left, top, right - left, bottom - top};
}

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t hashWords(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = mix(h, w);
    }
    return h;
}

bool isQuadPattern(const int* indices, size_t indexCount, size_t vertexCount) {
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6)
        return false;
    for (size_t q = 0; q < vertexCount / 4; ++q) {
        const int b = static_cast<int>(q * 4);
        const int* i = indices + q * 6;
        if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 ||
            i[5] != b + 3)
            return false;
    }
    return true;
}

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

} // namespace

void FrameKeeper::DrawList::reset(Size size) {
    items.clear();
    vertices.clear();
    indices.clear();
    clear.reset();
    window = size;
}

FrameKeeper::FrameKeeper(Renderer& window) : window_(window) {}

FrameKeeper::~FrameKeeper() = default;

// ---- the frame ------------------------------------------------------------

void FrameKeeper::beginFrame() {
    setTarget(nullptr);
    now_.reset(window_.outputSize());
    windowClip_.reset();
    recording_ = true;
}

FrameKeeper::Shown FrameKeeper::endFrame() {
    recording_ = false;
    ++counts_.frames;
    const Size size = now_.window;
    const PixelRect whole{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
    const bool comparable =
        shownValid_ && partial_ && shown_.window == size && shown_.clear == now_.clear;
    std::vector<PixelRect> boxes;
    if (comparable)
        boxes = changedBoxes();
    int64_t changedArea = 0;
    for (const PixelRect& b : boxes)
        changedArea += area(b);
    Shown shown = Shown::Whole;
    if (comparable && boxes.empty()) {
        shown = Shown::Nothing;
    } else if (comparable && changedArea <= kWholeShare * static_cast<double>(area(whole))) {
        shown = Shown::Changes;
    }
    if (usesWindowPixels())
        shown = showOverWindow(shown, boxes, whole);
    else
        shown = showThroughKept(shown, boxes, whole);
    if (shown == Shown::Changes) {
        for (const PixelRect& b : boxes)
            counts_.pixelsDrawn += static_cast<uint64_t>(area(b));
        wholeInARow_ = 0;
        ++counts_.partial;
    } else if (shown == Shown::Whole) {
        counts_.pixelsDrawn += static_cast<uint64_t>(area(whole));
        ++counts_.whole;
    } else {
        ++counts_.unchanged;
    }
    windowLost_ = false;
    std::swap(shown_, now_);
    shownValid_ = true;
    changed_.clear();
    if (check_)
        checkShown();
    return shown;
}

bool FrameKeeper::usesWindowPixels() const {
    return windowPixels_ && window_.keepsWindowPixels();
}

// The window's own pixels are the frame on show: the changes are drawn over
// them and only their boxes shown. After the window lost its pixels or its
// size (an expose, a resize) the frame is drawn whole and swapped, which
// makes the driver take the window's new size, and drawn whole again and
// shown by boxes, after which the window holds it. Where the window refuses
// the boxes, the frame is swapped whole the same way.
FrameKeeper::Shown FrameKeeper::showOverWindow(Shown shown, const std::vector<PixelRect>& boxes,
                                               const PixelRect& whole) {
    kept_.reset(); // not needed here: its memory goes
    keptCurrent_ = false;
    if (windowLost_ || now_.window != windowPixelsSize_)
        windowState_ = WindowPixels::Unknown;
    if (windowState_ == WindowPixels::Unknown) {
        swapWhole(whole);
        return Shown::Whole;
    }
    if (windowState_ == WindowPixels::Swapped)
        shown = Shown::Whole;
    if (shown == Shown::Nothing)
        return shown;
    const std::vector<PixelRect> drawn = shown == Shown::Changes ? boxes : std::vector{whole};
    drawInto(nullptr, drawn);
    if (!window_.presentBoxes(shownBoxes(drawn))) {
        // The back buffer holds the whole frame, drawn over the one before.
        window_.present();
        windowState_ = WindowPixels::Swapped;
        if (++refusedInARow_ == kMostRefusals) {
            log("the window refused its changed boxes %d times in a row: frames go through a "
                "kept frame from now on",
                kMostRefusals);
            windowPixels_ = false;
        }
        return Shown::Whole;
    }
    refusedInARow_ = 0;
    windowState_ = WindowPixels::Current;
    return shown;
}

// The back buffer holds the whole frame, so what is copied to the screen
// may cover more than what was drawn: each copy costs the driver a buffer
// of its own, so the drawn boxes are copied as a few larger ones.
std::vector<PixelRect> FrameKeeper::shownBoxes(const std::vector<PixelRect>& drawn) {
    std::vector<PixelRect> shown = drawn;
    mergeDownTo(shown, kMostCopies);
    return shown;
}

void FrameKeeper::swapWhole(const PixelRect& whole) {
    drawInto(nullptr, {whole});
    window_.present();
    windowPixelsSize_ = now_.window;
    windowState_ = WindowPixels::Swapped;
}

// The window's pixels are not known after a present: small changes are
// drawn into the kept frame, which must first hold the whole frame (after
// frames that went straight to the window), and it is copied to the window.
FrameKeeper::Shown FrameKeeper::showThroughKept(Shown shown, const std::vector<PixelRect>& boxes,
                                                const PixelRect& whole) {
    windowState_ = WindowPixels::Unknown;
    if (shown == Shown::Nothing && windowLost_) {
        // Nothing changed, but the window must be shown again.
        if (keptCurrent_)
            showKept();
        else
            shown = Shown::Whole;
    }
    const bool intoKept = shown == Shown::Changes || alwaysKept_ || check_;
    if (shown == Shown::Changes && !keptCurrent_)
        shown = Shown::Whole;
    if (shown == Shown::Changes) {
        drawInto(kept_.get(), boxes);
        showKept();
    } else if (shown == Shown::Whole) {
        ++wholeInARow_;
        const bool straight = !intoKept && (!partial_ || wholeInARow_ > kStraightAfter);
        if (!straight && keepFrame()) {
            drawInto(kept_.get(), {whole});
            showKept();
        } else {
            drawInto(nullptr, {whole});
            keptCurrent_ = false;
            window_.present();
        }
    }
    return shown;
}

void FrameKeeper::checkShown() {
    // Swapped whole straight into the window: what it shows is not known
    // (nor read), but it is the whole frame, drawn so.
    if (usesWindowPixels() && windowState_ == WindowPixels::Swapped)
        return;
    const Image shown = shownPixels(), whole = drawnWhole();
    if (shown.width == whole.width && shown.height == whole.height && shown.rgba == whole.rgba)
        return;
    uint64_t off = 0;
    for (size_t i = 0; i + 3 < std::min(shown.rgba.size(), whole.rgba.size()); i += 4)
        off += std::memcmp(&shown.rgba[i], &whole.rgba[i], 4) != 0;
    if (shown.rgba.size() != whole.rgba.size())
        off += static_cast<uint64_t>(whole.width) * whole.height;
    if (counts_.mismatched++ == 0)
        counts_.firstMismatch = counts_.frames;
    counts_.pixelsOff += off;
}

// The kept frame, made (again) at the window's size when it has none of it.
bool FrameKeeper::keepFrame() {
    const Size size = now_.window;
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (w <= 0 || h <= 0)
        return false;
    if (!kept_ || !window_.owns(kept_.get()) || keptSize_.width != size.width ||
        keptSize_.height != size.height) {
        keptCurrent_ = false;
        kept_ = window_.createTarget(w, h);
        keptSize_ = size;
    }
    return kept_ != nullptr;
}

// The items of the list now on show that differ from those of the frame
// before, matched in order: a common prefix, a common suffix, and in
// between each item matched with the next equal one of the frame before.
// What is matched keeps its order, so outside the boxes of the others each
// pixel is covered by the same quads in the same order.
std::vector<PixelRect> FrameKeeper::changedBoxes() const {
    const std::vector<Item>& a = now_.items;
    const std::vector<Item>& b = shown_.items;
    std::vector<Change> changed;
    std::vector<size_t> matched; // the items of this frame matched, in order
    size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && same(a[prefix], b[prefix]))
        matched.push_back(prefix++);
    size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           same(a[a.size() - 1 - suffix], b[b.size() - 1 - suffix]))
        ++suffix;
    const size_t aEnd = a.size() - suffix, bEnd = b.size() - suffix;
    if (prefix < aEnd || prefix < bEnd) {
        std::unordered_multimap<uint64_t, size_t> before;
        for (size_t j = prefix; j < bEnd; ++j)
            before.emplace(b[j].hash, j);
        size_t next = prefix; // the first item before not yet passed
        for (size_t i = prefix; i < aEnd; ++i) {
            size_t match = bEnd;
            auto [first, last] = before.equal_range(a[i].hash);
            for (auto it = first; it != last; ++it)
                if (it->second >= next && it->second < match && same(a[i], b[it->second]))
                    match = it->second;
            if (match == bEnd) {
                changed.push_back({a[i].box, matched.size()});
                continue;
            }
            for (size_t j = next; j < match; ++j)
                changed.push_back({b[j].box, matched.size()});
            matched.push_back(i);
            next = match + 1;
        }
        for (size_t j = next; j < bEnd; ++j)
            changed.push_back({b[j].box, matched.size()});
    }
    for (size_t i = aEnd; i < a.size(); ++i)
        matched.push_back(i);
    return mergedBoxes(outsideCovers(std::move(changed), matched));
}

// An unchanged rectangle drawn without blending after a change, in this
// frame and in the one on show alike (a card at rest over petals drifting
// under it), hides it the same in both: there it is not drawn again.
std::vector<PixelRect> FrameKeeper::outsideCovers(std::vector<Change> changed,
                                                  const std::vector<size_t>& matched) const {
    std::vector<Change> cut;
    std::vector<PixelRect> pieces;
    for (size_t k = 0; k < matched.size() && !changed.empty(); ++k) {
        const std::optional<PixelRect> covered = coveredBy(now_.items[matched[k]]);
        if (!covered)
            continue;
        cut.clear();
        for (const Change& c : changed) {
            if (c.matchesBefore > k) { // drawn after the cover
                cut.push_back(c);
                continue;
            }
            pieces.clear();
            addOutside(c.box, *covered, pieces);
            for (const PixelRect& piece : pieces)
                cut.push_back({piece, c.matchesBefore});
        }
        std::swap(changed, cut);
    }
    std::vector<PixelRect> boxes;
    boxes.reserve(changed.size());
    for (const Change& c : changed)
        boxes.push_back(c.box);
    return boxes;
}

// Boxes that overlap much (a petal's old and new place) become one; the
// rest stay apart, as many small boxes cost only their pixels where one box
// around them all would cost the pixels between them too. Beyond a number
// of boxes each one's own cost (a pass over the list, a copy to the screen)
// outweighs what it saves: then the pair that grows least is merged.
std::vector<PixelRect> FrameKeeper::mergedBoxes(const std::vector<PixelRect>& changed) {
    std::vector<PixelRect> boxes;
    for (const PixelRect& c : changed) {
        if (area(c) == 0)
            continue;
        PixelRect box = c;
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t k = 0; k < boxes.size(); ++k)
                if (growth(boxes[k], box) <= kBoxCostInPixels) {
                    box = united(boxes[k], box);
                    boxes.erase(boxes.begin() + static_cast<long>(k));
                    merged = true;
                    break;
                }
        }
        boxes.push_back(box);
    }
    mergeDownTo(boxes, kMostBoxes);
    return boxes;
}

// The pair that grows least merged, until at most `most` are left.
void FrameKeeper::mergeDownTo(std::vector<PixelRect>& boxes, size_t most) {
    while (boxes.size() > most) {
        size_t bestI = 0, bestJ = 1;
        int64_t bestGrowth = INT64_MAX;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (const int64_t g = growth(boxes[i], boxes[j]); g < bestGrowth)
                    bestGrowth = g, bestI = i, bestJ = j;
        boxes[bestI] = united(boxes[bestI], boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<long>(bestJ));
    }
}

bool FrameKeeper::same(const Item& x, const Item& y) const {
    if (x.hash != y.hash || x.texture != y.texture || !(x.blend == y.blend) ||
        x.filter != y.filter || x.clip != y.clip || x.isClear != y.isClear ||
        !(x.clearColor == y.clearColor) || x.vertexCount != y.vertexCount ||
        x.indexCount != y.indexCount || !(x.box == y.box))
        return false;
    // Drawn into or made since: what it shows may differ.
    if (x.texture && changed_.count(x.texture))
        return false;
    return std::memcmp(now_.vertices.data() + x.firstVertex, shown_.vertices.data() + y.firstVertex,
                       x.vertexCount * sizeof(Vertex)) == 0 &&
           std::equal(now_.indices.begin() + x.firstIndex,
                      now_.indices.begin() + x.firstIndex + x.indexCount,
                      shown_.indices.begin() + y.firstIndex);
}

// The list now on show into the target (null: the window), within the boxes.
void FrameKeeper::drawInto(GpuTexture* target, const std::vector<PixelRect>& boxes) {
    window_.setTarget(target);
    const Color4B black{0, 0, 0, 255};
    for (const PixelRect& box : boxes) {
        const std::optional<size_t> cover = lastCoverOf(box);
        if (!cover)
            window_.clearRect(box, now_.clear.value_or(black));
        drawItems(box, cover.value_or(0));
    }
    window_.setClipRect(std::nullopt);
    window_.setTarget(nullptr);
    if (target)
        keptCurrent_ = true;
}

// The items that reach into the box, clipped to it, in batches of the same
// texture, blend, filter and clip.
// The last item that leaves nothing under it showing anywhere in the box:
// a rectangle drawn without blending over all of it (a background). What
// comes before it in the list need not be drawn there, nor the box cleared.
std::optional<size_t> FrameKeeper::lastCoverOf(const PixelRect& box) const {
    for (size_t i = now_.items.size(); i-- > 0;) {
        const std::optional<PixelRect> covered = coveredBy(now_.items[i]);
        if (covered && area(intersection(*covered, box)) == area(box))
            return i;
    }
    return std::nullopt;
}

// The pixels an item of this frame leaves nothing under: those an upright
// rectangle drawn without blending fills, within its clip.
std::optional<PixelRect> FrameKeeper::coveredBy(const Item& item) const {
    if (item.isClear || !(item.blend == BlendFunc::replace()) || item.vertexCount != 4)
        return std::nullopt;
    std::optional<PixelRect> covered = coveredPixels(now_.vertices.data() + item.firstVertex);
    if (covered && item.clip)
        covered = intersection(*covered, *item.clip);
    return covered;
}

void FrameKeeper::drawItems(const std::optional<PixelRect>& within, size_t first) {
    const Item* batch = nullptr;
    std::optional<PixelRect> batchClip;
    auto flush = [&] {
        if (batch && !batchIndices_.empty()) {
            window_.setClipRect(batchClip);
            window_.drawTriangles(batch->texture, batchVertices_.data(), batchVertices_.size(),
                                  batchIndices_.data(), batchIndices_.size(), batch->blend,
                                  batch->filter);
        }
        batchVertices_.clear();
        batchIndices_.clear();
        batch = nullptr;
    };
    for (size_t i = first; i < now_.items.size(); ++i) {
        const Item& item = now_.items[i];
        if (within && area(intersection(item.box, *within)) == 0)
            continue;
        std::optional<PixelRect> clip = within;
        if (item.clip)
            clip = clip ? intersection(*clip, *item.clip) : *item.clip;
        if (item.isClear) {
            flush();
            window_.clearRect(clip ? intersection(*clip, item.box) : item.box, item.clearColor);
            continue;
        }
        const bool joins = batch && batch->texture == item.texture && batch->blend == item.blend &&
                           batch->filter == item.filter && batchClip == clip;
        if (!joins) {
            flush();
            batch = &item;
            batchClip = clip;
        }
        const int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), now_.vertices.begin() + item.firstVertex,
                              now_.vertices.begin() + item.firstVertex + item.vertexCount);
        for (uint32_t i = 0; i < item.indexCount; ++i)
            batchIndices_.push_back(base + now_.indices[item.firstIndex + i]);
    }
    flush();
}

void FrameKeeper::showKept() {
    const Size size = keptSize_;
    window_.setTarget(nullptr);
    window_.setClipRect(std::nullopt);
    const Color4B white{255, 255, 255, 255};
    const Vertex corners[4] = {{{0, size.height}, white, {0, 1}},
                               {{size.width, size.height}, white, {1, 1}},
                               {{size.width, 0}, white, {1, 0}},
                               {{0, 0}, white, {0, 0}}};
    window_.drawTriangles(kept_.get(), corners, 4, kQuadIndices, 6, BlendFunc::replace(),
                          TextureFilter::Nearest);
    window_.present();
}

Image FrameKeeper::shownPixels() {
    GpuTexture* shownIn = nullptr;
    Size size = shown_.window;
    if (windowState_ != WindowPixels::Current) {
        if (!keptCurrent_ || !kept_)
            return {};
        shownIn = kept_.get();
        size = keptSize_;
    }
    GpuTexture* previous = window_.target();
    window_.setTarget(shownIn);
    Image image =
        window_.readPixels({0, 0, static_cast<int>(size.width), static_cast<int>(size.height)});
    window_.setTarget(previous);
    return image;
}

Image FrameKeeper::drawnWhole() {
    const Size size = shown_.window;
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (!shownValid_ || w <= 0 || h <= 0)
        return {};
    // Over the window's own pixels the frame is drawn whole into the window
    // again, not into a picture: a quad's edge that falls exactly on pixel
    // centres is filled on one side of them in the window and on the other
    // in a picture (the window is drawn upside down in GL), and the check is
    // of what the window would show. What was shown is read before.
    GpuTexture* into = nullptr;
    if (windowState_ != WindowPixels::Current) {
        if (!checkPicture_ || !window_.owns(checkPicture_.get()) ||
            checkSize_.width != size.width || checkSize_.height != size.height) {
            checkPicture_ = window_.createTarget(w, h);
            checkSize_ = size;
        }
        if (!checkPicture_)
            return {};
        into = checkPicture_.get();
    }
    std::swap(now_, shown_);
    GpuTexture* previous = window_.target();
    window_.setTarget(into);
    window_.clear(now_.clear.value_or(Color4B{0, 0, 0, 255}));
    drawItems(std::nullopt);
    window_.setClipRect(std::nullopt);
    Image image = window_.readPixels({0, 0, w, h});
    std::swap(now_, shown_);
    window_.setTarget(previous);
    return image;
}

// ---- the Renderer, written down for the window -------------------------------------

std::shared_ptr<GpuTexture> FrameKeeper::createTexture(const Image& image) {
    auto texture = window_.createTexture(image);
    changed_.insert(texture.get()); // it may stand where one of the frame before stood
    return texture;
}

std::shared_ptr<GpuTexture> FrameKeeper::createTarget(int width, int height) {
    auto texture = window_.createTarget(width, height);
    changed_.insert(texture.get());
    return texture;
}

void FrameKeeper::setTarget(GpuTexture* target) {
    // An unchanged frame makes no GPU call, not even this one.
    if (target != window_.target())
        window_.setTarget(target);
}

void FrameKeeper::setClipRect(std::optional<PixelRect> rect) {
    if (recordingWindow()) {
        windowClip_ = rect;
        return;
    }
    window_.setClipRect(rect);
}

void FrameKeeper::clear(Color4B color) {
    if (recordingWindow()) {
        // Everything before it is gone under it.
        now_.items.clear();
        now_.vertices.clear();
        now_.indices.clear();
        now_.clear = color;
        return;
    }
    if (GpuTexture* target = window_.target())
        changed_.insert(target);
    window_.clear(color);
}

void FrameKeeper::clearRect(const PixelRect& rect, Color4B color) {
    if (recordingWindow()) {
        Item item;
        item.isClear = true;
        item.clearColor = color;
        item.box = intersection(rect, {0, 0, static_cast<int>(now_.window.width),
                                       static_cast<int>(now_.window.height)});
        item.hash = mix(mix(1, static_cast<uint64_t>(item.box.x) << 32 | item.box.y),
                        static_cast<uint64_t>(item.box.width) << 32 | item.box.height);
        now_.items.push_back(item);
        return;
    }
    if (GpuTexture* target = window_.target())
        changed_.insert(target);
    window_.clearRect(rect, color);
}

void FrameKeeper::drawTriangles(GpuTexture* texture, const Vertex* vertices, size_t vertexCount,
                                const int* indices, size_t indexCount, BlendFunc blend,
                                TextureFilter filter) {
    if (vertexCount == 0 || indexCount == 0)
        return;
    if (recordingWindow()) {
        record(texture, vertices, vertexCount, indices, indexCount, blend, filter);
        return;
    }
    if (GpuTexture* target = window_.target())
        changed_.insert(target);
    window_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend, filter);
}

// Quads one by one (the drawer sends them so), anything else as one shape.
void FrameKeeper::record(GpuTexture* texture, const Vertex* vertices, size_t vertexCount,
                         const int* indices, size_t indexCount, BlendFunc blend,
                         TextureFilter filter) {
    Item item;
    item.texture = texture;
    item.blend = blend;
    item.filter = texture ? filter : TextureFilter::Linear;
    item.clip = windowClip_;
    if (isQuadPattern(indices, indexCount, vertexCount)) {
        for (size_t q = 0; q < vertexCount / 4; ++q)
            addItem(item, vertices + q * 4, 4, kQuadIndices, 6);
        return;
    }
    addItem(item, vertices, vertexCount, indices, indexCount);
}

void FrameKeeper::addItem(Item item, const Vertex* vertices, size_t vertexCount, const int* indices,
                          size_t indexCount) {
    item.firstVertex = static_cast<uint32_t>(now_.vertices.size());
    item.vertexCount = static_cast<uint32_t>(vertexCount);
    item.firstIndex = static_cast<uint32_t>(now_.indices.size());
    item.indexCount = static_cast<uint32_t>(indexCount);
    now_.vertices.insert(now_.vertices.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i)
        now_.indices.push_back(indices[i]);
    PixelRect box = boundsOf(vertices, vertexCount);
    const PixelRect window{0, 0, static_cast<int>(now_.window.width),
                           static_cast<int>(now_.window.height)};
    box = intersection(box, item.clip ? intersection(*item.clip, window) : window);
    item.box = box;
    uint64_t h = mix(reinterpret_cast<uintptr_t>(item.texture),
                     static_cast<uint64_t>(item.blend.src) << 24 ^
                         static_cast<uint64_t>(item.blend.dst) << 16 ^
                         static_cast<uint64_t>(item.blend.srcAlpha) << 8 ^
                         static_cast<uint64_t>(item.blend.dstAlpha));
    h = mix(h, static_cast<uint64_t>(item.filter));
    h = hashWords(h, vertices, vertexCount * sizeof(Vertex));
    item.hash = h;
    now_.items.push_back(item);
}

Image FrameKeeper::readPixels(const PixelRect& rect) {
    return window_.readPixels(rect);
}

} // namespace stage
