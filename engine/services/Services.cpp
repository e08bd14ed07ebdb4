#include "services/Services.h"

#include "services/Image.h"

namespace stage {

Services& services() {
    static Services s;
    return s;
}

void premultiply(Image& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        for (int c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
    }
}

} // namespace stage
