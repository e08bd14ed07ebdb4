#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "scene/NodeVisitor.h"
#include "scene/Texture.h"
#include "services/Renderer.h"

#include <memory>
#include <optional>
#include <vector>

namespace stage {

class Node;

// Draws node trees through a Renderer: the running scene (a fade draws the
// scene it shows under its own transform, then its colour over all), then
// the platform's overlay. Nodes are walked in drawing order, hidden subtrees
// skipped; opacity is the node's own (not inherited) and the tint multiplies
// the image. Consecutive triangles of the same texture, blend and filter are
// sent to the renderer as one batch.
//
// What a frame costs is what its pixels cost, so the drawer spends none it
// need not:
// - Filtering: a quad that lands on the pixels 1:1 and axis-aligned (its
//   texels the size of its pixels, within half a pixel) is snapped to whole
//   pixels and sampled nearest, an exact copy; a scaled or turned one is
//   sampled linear. A frame draws copies of the pictures made smaller to
//   the size they settle at on screen (see upload), so most land 1:1.
// - A picture of one colour throughout is drawn as a flat colour quad, an
//   opaque one at full opacity without blending; a node at opacity 0 whose
//   blend cannot change what is under it draws nothing.
// - The opaque inside of a picture with soft edges (a card, a poster),
//   landing 1:1 at full opacity, is drawn without blending and apart from
//   its rim, so that the window's frame need draw nothing under it.
// - Nothing under an opaque node that covers the whole frame is drawn.
// - Under a static node (Node::setStatic), the runs of nodes that stay
//   still are drawn once into a picture of the frame's pixels and shown from
//   it (see StaticLayers.cpp).
class SceneDrawer : public NodeVisitor {
public:
    explicit SceneDrawer(Renderer& renderer) : renderer_(renderer) {}

    // A whole frame into `frame` (pixels of the current target, cleared to
    // opaque black by the runtime): the scene on show, then the platform's
    // overlay above it, the design area filling the frame exactly and
    // nothing drawn outside it. Does not clear or present. The runtime says
    // what to draw; the drawer does not reach for it.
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
    void visit(TransitionScene& t) override;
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
    // A texture as the renderer holds it and its size in texels, or the flat
    // colour that stands for it.
    struct Uploaded {
        GpuTexture* gpu = nullptr;
        const std::shared_ptr<GpuTexture>* owner = nullptr;
        Size texels;
        bool opaque = false;
        std::optional<Color4B> flat;
        TexelRect opaqueInside; // of a picture not opaque throughout
    };
    // One quad as it goes to the renderer.
    struct Drawn {
        GpuTexture* texture;
        BlendFunc blend;
        TextureFilter filter;
        Vertex vertices[4];
    };
    // The quads of the nodes under static ones, as recorded while visiting.
    struct Recorded {
        std::vector<Drawn> quads;
        std::vector<std::shared_ptr<GpuTexture>> textures; // kept alive by a cache
        bool cacheable = true; // false once a canvas, particles or a special blend came
    };
    // Still nodes in a row under a static one, and their quads.
    struct Run {
        std::vector<Node*> nodes;
        std::vector<uint64_t> hashes;
        Recorded recorded;
    };

    // A node that is shown, in drawing order: its space to target pixels,
    // and whether a static node holds it.
    struct Placed {
        Node* node;
        AffineTransform toPixels;
        bool underStatic;
        // Not drawn now, but it ends a static run at its place (see
        // keepsItsPlaceHidden).
        bool hidden = false;
    };
    static bool keepsItsPlaceHidden(Node& node);

    std::vector<Placed> placedOrder(Node* root) const;
    void drawNodes(const std::vector<Placed>& order, size_t first);
    void drawTexturedRect(Texture* texture, const Rect& local, const Rect& uv, Color4B color,
                          BlendFunc blend, bool flipX = false, bool flipY = false);
    void addQuad(const Uploaded& texture, BlendFunc blend, Quad quad);
    bool outsideTarget(const Quad& q) const;
    void emit(const Drawn& quad);
    bool emitWithOpaqueInside(const Drawn& quad, const TexelRect& inside, Size texels);
    Uploaded upload(Texture& texture, Vec2 pixelsPerPoint, bool turned);
    Texture::Texels copySize(Texture& texture, Texture::Texels whole, Vec2 pixelsPerPoint,
                             bool turned) const;
    // Where the last opaque node covering the whole frame stands in the
    // drawing order: nothing before it shows.
    std::optional<size_t> lastCover(const std::vector<Placed>& order) const;
    bool coversFrame(const Placed& placed) const;

    // StaticLayers.cpp
    void visitRecorded(Node& node, Run& run);
    void endRun(Run& run);
    void replay(const std::vector<Drawn>& quads);
    static uint64_t hashOf(const std::vector<Drawn>& quads);
    bool drawFromCache(Run& run);

    Renderer& renderer_;
    // Node space of the node being visited to target pixels.
    AffineTransform nodeToPixels_;
    AffineTransform worldToPixels_;
    // The size of the target a frame or a tree is drawn into, read once when
    // its drawing starts (a static layer's picture is drawn into from quads
    // already placed, never through the walk).
    Size targetSize_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    GpuTexture* batchTexture_ = nullptr;
    BlendFunc batchBlend_;
    TextureFilter batchFilter_ = TextureFilter::Linear;
    // Drawing a frame: pictures are drawn from copies made smaller to their
    // size on screen, static layers kept drawn. Into a canvas pictures are
    // drawn whole and nothing is kept.
    bool inFrame_ = false;
    uint64_t frame_ = 0;
    PixelRect frameRect_;
    // The frame's pixels per design point, at most 1 on each axis.
    Vec2 textureScale_{1, 1};
    // While a node under a static one is visited, its quads go here.
    Recorded* recording_ = nullptr;
    // Whether anything has been drawn over the frame's black yet.
    bool drawnIntoFrame_ = false;
};

// Nearest, with the quad snapped to whole pixels, where its texels land on
// the pixels 1:1 and axis-aligned; linear otherwise. Corners and texture
// coordinates as the renderer takes them.
TextureFilter chooseFilter(Vec2 (&corners)[4], const Vec2 (&uvs)[4], Size texels);

// A node's tint and opacity as a premultiplied vertex colour.
Color4B premultipliedColor(Color3B tint, uint8_t opacity);

} // namespace stage
