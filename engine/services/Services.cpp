/*
 * Supplies the do-nothing service behind each ServiceSlot, the one Services object through which
 * services are reached, and two helpers for RGBA pixels. The do-nothing objects are function-local
 * statics, built at first use, so a slot can take an address even while static objects elsewhere
 * are still being set up. A slot starts on one of them and goes back to the same object when it is
 * assigned null.
 */
#include "services/Services.h"

#include "services/Fonts.h"
#include "services/Image.h"
#include "services/ImageLoader.h"
#include "services/Keyboard.h"
#include "services/MemorySettings.h"
#include "services/NullRenderer.h"
#include "services/RecordingAudio.h"
#include "services/System.h"

namespace stage {
namespace {

class NoImages final : public ImageLoader {
public:
    std::optional<Size> probe(const std::string&) override { return std::nullopt; }
    std::optional<Image> decode(const std::string&) override { return std::nullopt; }
    std::optional<Image> decodeMemory(const uint8_t*, size_t) override { return std::nullopt; }
};

class NoSystem final : public System {
public:
    void openURL(const std::string&) override {}
    // A reference has to refer to something, hence the member; openURL adds nothing, so the list
    // stays empty.
    const std::vector<std::string>& openedURLs() const override { return none_; }

private:
    std::vector<std::string> none_;
};

class NoFonts final : public Fonts {
public:
    std::optional<Image> renderText(const std::string&, float, Color4B, FontFace) override {
        return std::nullopt;
    }
    bool canDraw(const std::string&, FontFace) override { return false; }
};

class NoKeyboard final : public Keyboard {
public:
    void show(Rect) override {}
    void hide() override {}
};

} // namespace

template <> Renderer& doNothing<Renderer>() {
    static NullRenderer renderer;
    return renderer;
}

template <> ImageLoader& doNothing<ImageLoader>() {
    static NoImages images;
    return images;
}

template <> Audio& doNothing<Audio>() {
    static RecordingAudio audio;
    return audio;
}

template <> Settings& doNothing<Settings>() {
    // Assigning Services{} leads back to this same object and does not build a new one.
    static MemorySettings settings;
    return settings;
}

template <> System& doNothing<System>() {
    static NoSystem system;
    return system;
}

template <> Fonts& doNothing<Fonts>() {
    static NoFonts fonts;
    return fonts;
}

template <> Keyboard& doNothing<Keyboard>() {
    static NoKeyboard keyboard;
    return keyboard;
}

Services& services() {
    static Services s;
    return s;
}

void premultiply(Image& image) {
    // Stops before an incomplete pixel at the end, and does nothing for an empty image.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        if (a == 255) // most pixels of most pictures: unchanged
            continue;
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
        // plain division gives 100. A second call on the same image would darken its translucent
        // pixels again.
        for (int c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
    }
}

bool isOpaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255)
            return false;
    // An image without pixels counts as opaque too.
    return true;
}

} // namespace stage
