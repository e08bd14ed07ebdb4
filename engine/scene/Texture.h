#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "services/GpuTexture.h"
#include "services/Image.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace stage {

// Texels of a picture, counted from its top-left.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const TexelRect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The largest upright rectangle of the picture whose every pixel is opaque
// (the inside of a card with soft edges); empty where the picture is too
// small for one to pay its way when drawn.
TexelRect largestOpaqueRect(const Image& image);

// A picture the stage can show: its name and size, known from the image
// file without a renderer. The drawer uploads it on first use.
struct Texture {
    std::string name;
    Size size;
    // Pixels made in memory (text, embedded particle pictures); images
    // from files are decoded when the renderer first needs them.
    std::optional<Image> pixels;
    // What the renderer made of it, on first use: the picture as it is, and
    // a copy made smaller to the pixels it covers on screen. The frame draws
    // the copy, drawing into a canvas the whole picture; the size in points,
    // which layout and touches use, never changes. The drawer keeps the
    // record of the sizes it is drawn at (see SceneDrawer::upload).
    std::shared_ptr<GpuTexture> gpu;
    std::shared_ptr<GpuTexture> resampledGpu;
    struct Texels {
        int width = 0, height = 0;
        constexpr bool operator==(const Texels&) const = default;
    };
    Texels resampled;        // the copy's size
    Texels drawn, lastDrawn; // the largest drawn at in this frame and the one before
    uint64_t drawnFrame = 0; // the frame `drawn` belongs to
    int settledFrames = 0;   // frames in a row drawn at `lastDrawn` at the largest
    // A canvas's target: drawn as it is, never made again from a picture.
    bool isTarget = false;
    bool drawnIntoCanvas = false; // keeps the whole picture beside a copy
    // Learnt from the pixels when first decoded: every pixel opaque (drawn
    // without blending where nothing else makes it see-through), or one
    // colour throughout (drawn as a flat colour, no texture made at all).
    bool analysed = false, opaque = false;
    std::optional<Color4B> flatColor;
    // Of a picture that is not opaque throughout, what is opaque inside it,
    // in the texels of the picture as made (whole) and of its copy, found
    // when each is made: there it is drawn without blending.
    TexelRect opaqueInside, resampledOpaqueInside;
};

using TexturePtr = std::shared_ptr<Texture>;

// Textures by image name. A missing file is logged once by name and gives
// no texture.
class TextureCache {
public:
    static TextureCache& instance();

    TexturePtr get(const std::string& name);
    TexturePtr fromImage(const std::string& key, Image image);
    // Drops the textures that nothing but the cache holds (after a scene
    // change), so memory does not grow from scene to scene.
    size_t purgeUnused();
    void clear();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, TexturePtr> textures_;
    std::set<std::string> reportedMissing_;
};

} // namespace stage
