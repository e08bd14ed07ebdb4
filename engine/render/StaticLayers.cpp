// Static layers: under a node marked static, the runs of nodes that stay
// still are drawn once into a picture, 1:1 with the frame's pixels, and shown
// from it.
//
// Every node under a static one is visited as usual, but its quads are
// recorded instead of sent, and compared (by a hash) with those it gave the
// frame before. A node whose quads have not changed for two frames (longer
// once it has moved again after being still: see DrawCache) is still;
// consecutive still nodes in the drawing order make a run. A run is drawn
// from a picture of its box on the frame where that saves pixels and gives
// the very same pixels (see drawFromCache); the picture is drawn again only
// when the run's nodes or their quads change (the picture keeps the
// textures it shows alive, so none can be replaced behind its back). A node
// that moves, a canvas (drawn into without changing), particles and blends
// that depend on what is under them (adding, erasing) end a run and are
// drawn as usual, so a run drawn over transparent and shown with normal
// blending gives the very same pixels as its nodes drawn one by one.
#include "core/Hash.h"
#include "render/PixelRects.h"
#include "render/SceneDrawer.h"
#include "scene/Node.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

// Frames a node's quads must stay the same to join a run, at first.
constexpr int kFirstStillNeeded = 2;

} // namespace

struct Node::DrawCache {
    uint64_t hash = 0;   // of the node's own quads in the last frame
    int stillFrames = 0; // frames in a row they have not changed
    // How long it must stay still to join a run: longer each time it moves
    // again after joining one, so that a node that rests and moves by turns
    // (a pulsing button, a blinking eye) soon stays out, and the run's
    // picture is not drawn again each time it starts or stops.
    int stillNeeded = kFirstStillNeeded;
    bool hasShown = false;     // it has drawn something
    bool showsByTurns = false; // and has been hidden since
    bool inRun = false;
    // As the first node of a run: the run's picture, what it was drawn from
    // and the textures it shows.
    std::shared_ptr<GpuTexture> picture;
    PixelRect pictureFrame;
    uint64_t runKey = 0;
    std::vector<std::shared_ptr<GpuTexture>> textures;

    void forgetPicture() {
        picture.reset();
        textures.clear();
        runKey = 0;
    }
};

namespace {

// The longest a node that has moved again must then stay still: ten seconds.
constexpr int kLongestStillNeeded = 600;

} // namespace

// Field by field: the struct's padding must not count.
uint64_t SceneDrawer::hashOf(const std::vector<Drawn>& quads) {
    Fnv1a h;
    for (const Drawn& q : quads) {
        h.add(q.texture);
        h.add(q.blend.src), h.add(q.blend.dst), h.add(q.blend.srcAlpha), h.add(q.blend.dstAlpha);
        h.add(q.filter);
        for (const Vertex& v : q.vertices) {
            h.add(v.position.x), h.add(v.position.y), h.add(v.color);
            h.add(v.uv.x), h.add(v.uv.y);
        }
    }
    return h.value;
}

void SceneDrawer::visitRecorded(Node& node, Run& run) {
    Recorded mine;
    recording_ = &mine;
    node.accept(*this);
    recording_ = nullptr;
    std::shared_ptr<Node::DrawCache>& cache = node.drawCache();
    if (!cache)
        cache = std::make_shared<Node::DrawCache>();
    const uint64_t hash = hashOf(mine.quads);
    cache->stillFrames = cache->hash == hash ? cache->stillFrames + 1 : 0;
    if (cache->stillFrames == 0 && cache->inRun) {
        cache->inRun = false;
        cache->stillNeeded = std::min(cache->stillNeeded * 4, kLongestStillNeeded);
    }
    cache->hash = hash;
    // A node with an action running is only between two moves (a button
    // that pulses every few seconds, a delay before it flies in), and one
    // that has shown and is hidden now (a blinking eye's overlay, see
    // keepsItsPlaceHidden) may show again: either keeps its place in the
    // drawing order, ending the run there, so that the runs around it and
    // their pictures stay the same whether it moves or shows or not, instead
    // of being drawn again, with the frame, each time it starts or stops.
    const bool betweenMoves = node.numberOfRunningActions() > 0 || cache->showsByTurns;
    cache->hasShown = cache->hasShown || !mine.quads.empty();
    if (mine.quads.empty() && !betweenMoves)
        return; // draws nothing itself (a layer, a plain node): the run goes on
    if (betweenMoves || !mine.cacheable || cache->stillFrames < cache->stillNeeded) {
        cache->forgetPicture();
        endRun(run);
        replay(mine.quads);
        return;
    }
    if (!run.nodes.empty())
        cache->forgetPicture(); // only the first node of a run keeps one
    cache->inRun = true;
    run.nodes.push_back(&node);
    run.hashes.push_back(hash);
    run.recorded.quads.insert(run.recorded.quads.end(), mine.quads.begin(), mine.quads.end());
    run.recorded.textures.insert(run.recorded.textures.end(), mine.textures.begin(),
                                 mine.textures.end());
}

// A node under a static layer that has drawn before and is hidden now (it
// shows by turns): drawn or not, the runs of still nodes around it are cut
// at its place, and it joins none again.
bool SceneDrawer::keepsItsPlaceHidden(Node& node) {
    const std::shared_ptr<Node::DrawCache>& cache = node.drawCache();
    if (!cache || !cache->hasShown)
        return false;
    cache->showsByTurns = true;
    return true;
}

void SceneDrawer::endRun(Run& run) {
    if (run.nodes.empty())
        return;
    if (!drawFromCache(run)) {
        run.nodes.front()->drawCache()->forgetPicture();
        replay(run.recorded.quads);
    }
    run = Run{};
}

void SceneDrawer::replay(const std::vector<Drawn>& quads) {
    for (const Drawn& quad : quads)
        emit(quad);
}

namespace {

// A quad's box in whole pixels, cut to the frame (empty: off it).
PixelRect boxOn(const Vertex (&quad)[4], const PixelRect& f) {
    float x0 = quad[0].position.x, x1 = x0;
    float y0 = quad[0].position.y, y1 = y0;
    for (const Vertex& v : quad) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const int left = std::max(f.x, static_cast<int>(std::floor(x0)));
    const int top = std::max(f.y, static_cast<int>(std::floor(y0)));
    const int right = std::min(f.x + f.width, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(f.y + f.height, static_cast<int>(std::ceil(y1)));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

} // namespace

// The picture covers the run's box on the frame. It pays only where it
// saves pixels: the run's quads must cover a quarter more than the box (a
// background under a face and its details does; two buttons far apart do
// not). Shown without blending when the run's first quad is opaque and
// fills the box exactly, snapped to whole pixels (a background at rest).
bool SceneDrawer::drawFromCache(Run& run) {
    const std::vector<Drawn>& quads = run.recorded.quads;
    if (quads.size() < 2)
        return false;
    PixelRect box;
    int64_t covered = 0;
    const Drawn* first = nullptr; // the first on the frame (a tool parked far off is not)
    for (const Drawn& quad : quads) {
        const PixelRect b = boxOn(quad.vertices, frameRect_);
        if (area(b) > 0 && !first)
            first = &quad;
        covered += area(b);
        box = united(box, b);
    }
    if (area(box) == 0 || covered * 4 < area(box) * 5)
        return false;
    const bool opaque = first->blend == BlendFunc::replace() &&
                        boxOn(first->vertices, frameRect_) == box && first->texture &&
                        first->filter == TextureFilter::Nearest;
    // The picture must give the very pixels the run would: it does when it
    // is opaque, or when nothing was drawn before it but the frame's black
    // (premultiplied over black, colour composes the same in any order).
    // Elsewhere (a run over moving nodes) rounding would differ by a unit.
    if (!opaque && drawnIntoFrame_)
        return false;
    Node::DrawCache& cache = *run.nodes.front()->drawCache();
    Fnv1a key;
    for (size_t i = 0; i < run.nodes.size(); ++i)
        key.add(run.nodes[i]), key.add(run.hashes[i]);
    const bool current = cache.picture && renderer_.owns(cache.picture.get()) &&
                         cache.runKey == key.value && cache.pictureFrame == box;
    if (!current) {
        flush();
        if (!cache.picture || !renderer_.owns(cache.picture.get()) ||
            cache.pictureFrame.width != box.width || cache.pictureFrame.height != box.height)
            cache.picture = renderer_.createTarget(box.width, box.height);
        if (!cache.picture)
            return false;
        GpuTexture* shown = renderer_.target();
        renderer_.setTarget(cache.picture.get());
        renderer_.clear({0, 0, 0, 0});
        const Vec2 corner{static_cast<float>(box.x), static_cast<float>(box.y)};
        for (Drawn quad : quads) {
            for (Vertex& v : quad.vertices)
                v.position = v.position - corner;
            emit(quad);
        }
        flush();
        renderer_.setTarget(shown);
        cache.runKey = key.value;
        cache.pictureFrame = box;
        cache.textures = std::move(run.recorded.textures);
    }
    const float x0 = static_cast<float>(box.x), y0 = static_cast<float>(box.y);
    const float x1 = x0 + static_cast<float>(box.width), y1 = y0 + static_cast<float>(box.height);
    const BlendFunc blend = opaque ? BlendFunc::replace() : BlendFunc::normal();
    Drawn picture{cache.picture.get(), blend, TextureFilter::Nearest, {}};
    picture.vertices[0] = {{x0, y1}, {255, 255, 255, 255}, {0, 1}};
    picture.vertices[1] = {{x1, y1}, {255, 255, 255, 255}, {1, 1}};
    picture.vertices[2] = {{x1, y0}, {255, 255, 255, 255}, {1, 0}};
    picture.vertices[3] = {{x0, y0}, {255, 255, 255, 255}, {0, 0}};
    emit(picture);
    return true;
}

} // namespace stage
