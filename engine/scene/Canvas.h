#pragma once

#include "scene/Node.h"
#include "scene/Texture.h"

namespace stage {

// Off-screen drawing: a node that owns a texture of a given size in pixels,
// transparent when made, shown like a sprite (anchored at its centre) with
// (one, one-minus-source-alpha), as it holds premultiplied colour.
// Drawing into it happens at once: draw(node) draws the node and its
// children with their current world transforms as if the canvas were the
// screen, so world point (x, y) lands on canvas pixel (x, y) counted from
// the canvas's bottom-left, wherever the canvas itself stands. The drawn
// nodes' blend functions are honoured: (zero, one-minus-source-alpha)
// erases, (zero, zero) clears.
class Canvas : public Node {
public:
    static RefPtr<Canvas> create(int width, int height);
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
    // One pixel, (x, y) counted from the bottom-left.
    Color4B pixelAt(int x, int y);

    // Transparent throughout, as made or cleared so, nothing drawn since:
    // the drawer spends nothing on it.
    bool isBlank() const { return blank_; }

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The picture shown; its GPU texture is the canvas's target.
    const TexturePtr& texture();

protected:
    Canvas(int width, int height);

private:
    // Makes the target on the renderer in use, when it has none yet.
    GpuTexture* target();

    int width_, height_;
    TexturePtr texture_;
    bool drawing_ = false;
    bool blank_ = true;
    GpuTexture* previousTarget_ = nullptr;
};

using CanvasPtr = RefPtr<Canvas>;

} // namespace stage
