#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "render/NodeVisitor.h"
#include "scene/Texture.h"
#include "services/Renderer.h"

#include <vector>

namespace stage {

class Node;
struct Texture;

// Draws node trees through a Renderer: the running scene (a fade draws the
// scene it shows under its own transform, then its colour over all), then
// the platform's overlay. Nodes are walked in drawing order, hidden subtrees
// skipped; opacity is the node's own (not inherited) and the tint multiplies
// the image. Consecutive triangles of the same texture, blend and filter are
// sent to the renderer as one batch.
//
// Filtering: a quad that lands on the pixels 1:1 and axis-aligned (its
// texels the size of its pixels, within half a pixel) is snapped to whole
// pixels and sampled nearest, an exact copy; a scaled or turned one is
// sampled linear. In a frame, pictures are drawn from copies made smaller
// once to the frame's pixels per point (see Texture), so that most of them
// land 1:1.
class SceneDrawer : public NodeVisitor {
public:
    explicit SceneDrawer(Renderer& renderer) : renderer_(renderer) {}

    // A whole frame into `frame` (pixels of the current target): the scene
    // on show, then the platform's overlay above it, the design area filling
    // the frame exactly and nothing drawn outside it. Does not clear or
    // present. The runtime says what to draw; the drawer does not reach for it.
    void drawFrame(Node* scene, Node* overlay, Size design, const PixelRect& frame);
    // Draws root and everything under it. `worldToPixels` maps world points
    // to pixels of the current target; `worldOfRoot` is applied after the
    // nodes' own chain (a fade's transform over the scene it shows).
    void drawTree(Node* root, const AffineTransform& worldToPixels,
                  const AffineTransform& worldOfRoot = AffineTransform::identity());
    // Sends the batch collected so far to the renderer.
    void flush();

    // Design points (origin bottom-left) to pixels of a frame rectangle.
    static AffineTransform designToPixels(Size design, const PixelRect& frame);

    void visit(Node&) override {}
    void visit(Sprite& s) override;
    void visit(ColorLayer& c) override;
    void visit(TransitionFade& t) override;
    void visit(ProgressBar& p) override;
    void visit(Canvas& c) override;
    void visit(ParticleSystem& p) override;
    void visit(Label& l) override;

private:
    struct Quad {
        Vec2 corners[4]; // bottom-left, bottom-right, top-right, top-left
        Vec2 uvs[4];
        Color4B color;
    };
    // A texture as the renderer holds it, and its size in texels.
    struct Uploaded {
        GpuTexture* gpu = nullptr;
        Size texels;
    };
    void drawTexturedRect(Texture* texture, const Rect& local, const Rect& uv, Color4B color,
                          BlendFunc blend, bool flipX = false, bool flipY = false);
    void addQuad(const Uploaded& texture, BlendFunc blend, Quad quad);
    Uploaded upload(Texture& texture, Vec2 pixelsPerPoint);
    Texture::Texels copySize(Texture& texture, Texture::Texels whole, Vec2 pixelsPerPoint) const;

    Renderer& renderer_;
    // Node space of the node being visited to target pixels.
    AffineTransform nodeToPixels_;
    AffineTransform worldToPixels_;
    Node* current_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    GpuTexture* batchTexture_ = nullptr;
    BlendFunc batchBlend_;
    TextureFilter batchFilter_ = TextureFilter::Linear;
    // Drawing a frame: pictures are drawn from copies made smaller to their
    // size on screen. Into a canvas they are drawn whole.
    bool resampling_ = false;
    uint64_t frame_ = 0;
    // The frame's pixels per design point, at most 1 on each axis.
    Vec2 textureScale_{1, 1};
};

// Nearest, with the quad snapped to whole pixels, where its texels land on
// the pixels 1:1 and axis-aligned; linear otherwise. Corners and texture
// coordinates as the renderer takes them.
TextureFilter chooseFilter(Vec2 (&corners)[4], const Vec2 (&uvs)[4], Size texels);

// A node's tint and opacity as a premultiplied vertex colour.
Color4B premultipliedColor(Color3B tint, uint8_t opacity);

} // namespace stage
