/*
 * Counts a renderer's living textures and tells its own from others; the flag and the count are
 * shared through shared_ptr, so a texture may outlive the ledger and still lower the count.
 */
#include "services/TextureLedger.h"

namespace stage {

BackendTexture::BackendTexture(int width, int height, const TextureLedger& ledger)
    : width(width), height(height), alive_(ledger.alive_), live_(ledger.live_) {
    ++*live_;
}

BackendTexture::~BackendTexture() {
    --*live_;
}

TextureLedger::TextureLedger()
    : alive_(std::make_shared<bool>(true)), live_(std::make_shared<size_t>(0)) {}

bool TextureLedger::owns(const GpuTexture* texture) const {
    const auto* made = dynamic_cast<const BackendTexture*>(texture);
    // Compares pointers, not flag values, so another ledger's texture never matches.
    return made && made->alive_ == alive_;
}

std::optional<PixelRect>& TextureLedger::clipOf(GpuTexture* target) {
    if (auto* made = dynamic_cast<BackendTexture*>(target))
        return made->clip;
    return windowClip_;
}

} // namespace stage
