#pragma once

#include "services/GpuTexture.h"
#include "services/Renderer.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace stage {

class TextureLedger;

// A texture a GPU renderer made: its size in texels and, while it is a
// target, its own clip rectangle (SDL and GL keep one clip for whatever is
// drawn into; ours belongs to each target, so that a canvas drawn into
// mid-frame leaves the frame's clip as it was). Caches and nodes may keep it
// after its renderer has gone: then it must free nothing, the renderer's end
// having freed what it held.
class BackendTexture : public GpuTexture {
public:
    BackendTexture(int width, int height, const TextureLedger& ledger);
    ~BackendTexture() override;
    BackendTexture(const BackendTexture&) = delete;
    BackendTexture& operator=(const BackendTexture&) = delete;

    const int width, height;
    std::optional<PixelRect> clip; // while it is a target

protected:
    // False once the renderer that made it has ended.
    bool rendererAlive() const { return *alive_; }

private:
    friend class TextureLedger;
    std::shared_ptr<bool> alive_;
    std::shared_ptr<size_t> live_;
};

// A renderer's account of the textures it made: how many live, which are
// its own, and the clip of the target drawn into.
class TextureLedger {
public:
    TextureLedger();
    // Before the renderer frees what it holds: the textures left free
    // nothing from then on.
    void rendererEnds() { *alive_ = false; }

    size_t live() const { return *live_; }
    // Made by this renderer (not by another, nor by one before it).
    bool owns(const GpuTexture* texture) const;
    // The clip rectangle of the target drawn into (null: the window).
    std::optional<PixelRect>& clipOf(GpuTexture* target);

private:
    friend class BackendTexture;
    std::shared_ptr<bool> alive_;
    std::shared_ptr<size_t> live_;
    std::optional<PixelRect> windowClip_;
};

} // namespace stage
