#pragma once

#include "services/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace stage {

// The window's renderer as the game sees it: a frame costs only what
// changed on screen since the last one shown.
//
// Between beginFrame() and endFrame() what is drawn into the window is
// written down, not drawn: the draw list of the frame (every quad with its
// texture, blend, filter and clip, and the clears). endFrame() compares it
// with the list of the frame on show, quad by quad, in order:
// - the same list, and none of its textures drawn into or made since (a
//   canvas painted, a static layer's picture drawn again): nothing is drawn
//   and nothing presented, the window keeps showing it;
// - a few quads differ (a hand moving, a blink): only the boxes of what
//   changed (where the quads were and where they are now) are drawn again,
//   scissored, and shown, less what an unchanged rectangle drawn without
//   blending after them hides in both frames (petals under a card at rest);
// - much differs (a fade, a screen whose rays turn): the frame is drawn
//   whole.
// Where the window keeps its pixels once shown (Renderer::keepsWindowPixels:
// on X11 with Mesa's GLX_MESA_copy_sub_buffer) the changes are drawn over
// the window's own pixels and only their boxes are shown; after an expose
// or a resize the frame is drawn whole. Elsewhere (the web, a GLX without
// it) the window's pixels are not known after a present, so the changes
// are drawn into a kept frame (a target the size of the window) that is
// copied whole to the window and shown; a run of whole frames goes straight
// into the window instead.
// The pixels are those of drawing every frame whole: outside the changed
// boxes every pixel is covered by the same quads in the same order over the
// same textures, and inside them everything is drawn again as it is now.
//
// Drawing into other targets (canvases, pictures, screenshots) goes through
// at once, as it would without it; it is only noted which textures it
// changes.
class FrameKeeper : public Renderer {
public:
    explicit FrameKeeper(Renderer& window);
    ~FrameKeeper() override;
    FrameKeeper(const FrameKeeper&) = delete;
    FrameKeeper& operator=(const FrameKeeper&) = delete;

    // The window's drawing from here on is the frame's draw list.
    void beginFrame();
    enum class Shown { Nothing, Changes, Whole };
    // Draws what changed since the frame on show, if anything, and presents
    // it; Nothing when the window kept what it showed.
    Shown endFrame();
    // The window lost its pixels or its size (exposed, resized, back in
    // focus): the next frame is shown even if nothing changed.
    void windowLost() { windowLost_ = true; }
    // Every changed frame drawn whole, straight into the window (partial
    // drawing off, to compare with).
    void setPartialRedraw(bool on) { partial_ = on; }
    // Every changed frame goes through the kept frame, so that shownPixels
    // always reads what is on show (the pixel test's way).
    void setAlwaysKept(bool on) { alwaysKept_ = on; }
    // Changes drawn over the window's own pixels where the renderer keeps
    // them (on); off, through the kept frame as where it does not (to
    // compare the two ways).
    void setWindowPixelsUsed(bool on) { windowPixels_ = on; }

    // What is on show (read from the window where it keeps its pixels, else
    // from the kept frame; empty when the last frame went straight to the
    // window), and the last frame's list drawn whole afresh, into a picture
    // of its own, or into the window where the window's pixels are the
    // frame on show (read what is shown first). RGBA rows, top to bottom.
    Image shownPixels();
    Image drawnWhole();
    // After every frame, what is on show is compared with the frame drawn
    // whole (every frame through the kept frame): the pixel test's check,
    // made while the frame's textures are all still alive.
    void setCheckEveryFrame(bool on) { check_ = on; }

    struct Counts {
        uint64_t frames = 0, unchanged = 0, partial = 0, whole = 0;
        uint64_t pixelsDrawn = 0; // in the window's frames, clears included
        // With the check: frames whose pixels differed from the whole
        // redraw, the first of them (counted from 1) and how many pixels.
        uint64_t mismatched = 0, firstMismatch = 0, pixelsOff = 0;
    };
    const Counts& counts() const { return counts_; }

    // ---- Renderer ----------------------------------------------------------
    std::shared_ptr<GpuTexture> createTexture(const Image& image) override;
    std::shared_ptr<GpuTexture> createTarget(int width, int height) override;
    bool owns(const GpuTexture* texture) const override { return window_.owns(texture); }
    void setTarget(GpuTexture* target) override;
    GpuTexture* target() const override { return window_.target(); }
    Size outputSize() const override { return window_.outputSize(); }
    void setClipRect(std::optional<PixelRect> rect) override;
    void clear(Color4B color) override;
    void clearRect(const PixelRect& rect, Color4B color) override;
    void drawTriangles(GpuTexture* texture, const Vertex* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount, BlendFunc blend,
                       TextureFilter filter) override;
    Image readPixels(const PixelRect& rect) override;
    std::unique_ptr<PendingPixels> readPixelsLater(std::shared_ptr<GpuTexture> target,
                                                   const PixelRect& rect) override {
        return window_.readPixelsLater(std::move(target), rect);
    }
    void present() override { window_.present(); }

private:
    // One quad (or a shape of other triangles) of the draw list, or a clear
    // of a rectangle.
    struct Item {
        GpuTexture* texture = nullptr;
        BlendFunc blend;
        TextureFilter filter = TextureFilter::Linear;
        std::optional<PixelRect> clip;
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0; // indices count from firstVertex
        PixelRect box;                           // the pixels it can touch
        uint64_t hash = 0;
        bool isClear = false;
        Color4B clearColor;
    };
    struct DrawList {
        std::vector<Item> items;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<Color4B> clear; // the whole window's, first
        Size window;
        void reset(Size size);
    };

    bool recordingWindow() const { return recording_ && !window_.target(); }
    void record(GpuTexture* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                size_t indexCount, BlendFunc blend, TextureFilter filter);
    void addItem(Item item, const Vertex* vertices, size_t vertexCount, const int* indices,
                 size_t indexCount);
    bool same(const Item& now, const Item& before) const;
    std::vector<PixelRect> changedBoxes() const;
    static std::vector<PixelRect> mergedBoxes(const std::vector<PixelRect>& changed);
    static void mergeDownTo(std::vector<PixelRect>& boxes, size_t most);
    static std::vector<PixelRect> shownBoxes(const std::vector<PixelRect>& drawn);
    void drawInto(GpuTexture* target, const std::vector<PixelRect>& boxes);
    void drawItems(const std::optional<PixelRect>& within, size_t first = 0);
    std::optional<size_t> lastCoverOf(const PixelRect& box) const;
    std::optional<PixelRect> coveredBy(const Item& item) const;
    // A box of change and how many unchanged items come before it.
    struct Change {
        PixelRect box;
        size_t matchesBefore;
    };
    std::vector<PixelRect> outsideCovers(std::vector<Change> changed,
                                         const std::vector<size_t>& matched) const;
    bool usesWindowPixels() const;
    Shown showOverWindow(Shown shown, const std::vector<PixelRect>& boxes, const PixelRect& whole);
    Shown showThroughKept(Shown shown, const std::vector<PixelRect>& boxes, const PixelRect& whole);
    void swapWhole(const PixelRect& whole);
    void showKept();
    void checkShown();
    bool keepFrame();

    Renderer& window_;
    std::optional<PixelRect> windowClip_;
    bool recording_ = false;
    DrawList now_, shown_;
    // Textures drawn into or made since the frame on show was drawn.
    std::unordered_set<const GpuTexture*> changed_;
    std::shared_ptr<GpuTexture> kept_;
    Size keptSize_;
    bool keptCurrent_ = false; // the kept frame holds what is on show
    bool windowPixels_ = true;
    // What the window's own pixels hold where they are used: not known (a
    // swap must come first), a frame swapped whole (to be drawn whole once
    // more), or the frame on show; and the window's size at the last swap.
    enum class WindowPixels { Unknown, Swapped, Current };
    WindowPixels windowState_ = WindowPixels::Unknown;
    Size windowPixelsSize_;
    int refusedInARow_ = 0;
    bool shownValid_ = false;
    bool windowLost_ = true;
    bool partial_ = true;
    bool alwaysKept_ = false;
    bool check_ = false;
    std::shared_ptr<GpuTexture> checkPicture_;
    Size checkSize_;
    int wholeInARow_ = 0;
    Counts counts_;
    // Scratch for drawing batches of items.
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

} // namespace stage
