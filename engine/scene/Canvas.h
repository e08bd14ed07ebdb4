#pragma once

#include "scene/Node.h"
#include "scene/Texture.h"

namespace stage {

// Off-screen drawing: a node of a given size in points that owns a texture,
// transparent when made, shown like a sprite (anchored at its centre) with
// (one, one-minus-source-alpha), as it holds premultiplied colour.
// Drawing into it happens at once: draw(node) draws the node and its
// children with their current world transforms as if the canvas were the
// screen, so world point (x, y) lands on canvas pixel (x, y) times its
// pixel scale, counted from the canvas's bottom-left, wherever the canvas
// itself stands. The drawn nodes' blend functions are honoured: (zero,
// one-minus-source-alpha) erases, (zero, zero) clears.
//
// A canvas made by create() has a pixel per point. One that holds the
// frame's pixels (createAtFramePixels) has as many pixels as it covers in
// the frame: it is made at the frame's pixels per point, and the drawer
// tells it the scale it is shown at, so that it is made again to land 1:1
// on the window's pixels (a squeezed layer, a resized window), the picture
// in it kept. Its size in points, which layout and touches use, never
// changes.
class Canvas : public Node {
public:
    static RefPtr<Canvas> create(int width, int height);
    // `shownScale`: the scale its points will be shown at in design points
    // (its parents' squeeze), when known, so that it is made at the pixels
    // it will land on and not made again when first shown.
    static RefPtr<Canvas> createAtFramePixels(int width, int height, Vec2 shownScale = {1, 1});
    ~Canvas() override;

    const char* typeName() const override { return "Canvas"; }
    void accept(NodeVisitor& visitor) override;

    void begin();
    // Colour channels 0..1; the canvas stores them premultiplied.
    void beginWithClear(float r, float g, float b, float a);
    void draw(Node* node);
    void end();
    void clear(float r, float g, float b, float a);

    // The canvas's pixels, RGBA premultiplied, rows from top to bottom;
    // zeros when the renderer could not make the canvas's texture.
    Image readPixels();
    // One pixel, (x, y) counted in pixels from the bottom-left.
    Color4B pixelAt(int x, int y);
    // The pixel that holds a world point as drawn (points counted from the
    // canvas's bottom-left), whatever the pixel scale.
    Color4B pixelUnder(Vec2 point);

    // Transparent throughout, as made or cleared so, nothing drawn since:
    // the drawer spends nothing on it.
    bool isBlank() const { return blank_; }

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Pixels per world point on each axis: its pixels over its points.
    Vec2 pixelScale() const;
    // Made again at this many pixels per point (as near as whole pixels
    // allow), what it holds drawn into the new pixels, scaled.
    void setPixelScale(Vec2 pixelsPerPoint);
    bool holdsFramePixels() const { return followsFrame_; }
    // The drawer, drawing a frame, tells a canvas the pixels per point it
    // lands on (along its own axes) and whether it is turned. One that holds
    // the frame's pixels and would not land 1:1 there is made again at that
    // scale: at once when first shown, else once it has been shown at the
    // same scale a few frames in a row, so that a window being dragged to a
    // new size does not resample the picture at every step.
    void shownAt(Vec2 pixelsPerPoint, bool turned);
    // The picture shown; its GPU texture is the canvas's target.
    const TexturePtr& texture();

protected:
    Canvas(int width, int height, Vec2 pixelsPerPoint, bool followsFrame);

private:
    // Makes the target on the renderer in use, when it has none yet.
    GpuTexture* target();
    // Its pixels for this scale: its points times it, rounded, at least one.
    int pixelsAlong(float points, float pixelsPerPoint) const;
    void remake(int width, int height);

    int width_, height_;
    TexturePtr texture_;
    bool drawing_ = false;
    bool blank_ = true;
    bool followsFrame_ = false;
    bool shown_ = false;
    // The pixel size it was last shown at, when not its own, and in how
    // many frames in a row.
    int shownWidth_ = 0, shownHeight_ = 0, shownFrames_ = 0;
    GpuTexture* previousTarget_ = nullptr;
};

using CanvasPtr = RefPtr<Canvas>;

} // namespace stage
