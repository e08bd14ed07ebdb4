/*
 * Makes the small grid picture of a look, either all at once or as a shrink that its caller steps.
 */
#include "app/keepsakes/Look.h"

namespace shaadi::keepsakes {
stage::Image thumbnailOf(const stage::Image& picture) {
    return startThumbnail(picture)->take();
}

std::unique_ptr<stage::AreaShrink> startThumbnail(const stage::Image& picture) {
    return std::make_unique<stage::AreaShrink>(picture, kThumbnailWidth, kThumbnailHeight);
}

} // namespace shaadi::keepsakes
