#include "app/keepsakes/Look.h"

#include "render/Resample.h"

namespace shaadi::keepsakes {
stage::Image thumbnailOf(const stage::Image& picture) {
    if (picture.empty())
        return {};
    return stage::resampleArea(picture, kThumbnailWidth, kThumbnailHeight);
}

} // namespace shaadi::keepsakes
