#include "runtime/Attachment.h"

#include "render/SceneDrawer.h"
#include "runtime/Director.h"
#include "services/Services.h"

namespace stage {

void attachToDirector(Director& director, Renderer& renderer, Size windowPoints,
                      std::function<void()> draw) {
    services().renderer = &renderer;
    director.setWindowSize(windowPoints);
    director.setDrawCallback(std::move(draw));
}

void detachFromDirector(Director* attached, Renderer& renderer) {
    if (attached && Director::exists() && &Director::instance() == attached)
        attached->setDrawCallback(nullptr);
    if (services().renderer == &renderer)
        services().renderer = nullptr;
}

void drawDirectorFrame(Renderer& renderer, const Director* attached, const PixelRect& frame) {
    renderer.clear({0, 0, 0, 255});
    const Director& d = attached ? *attached : Director::instance();
    SceneDrawer(renderer).drawFrame(d.runningScene(), d.overlay(), d.designSize(), frame);
}

Image drawIntoPicture(Renderer& renderer, int width, int height,
                      const std::function<void()>& draw) {
    if (width <= 0 || height <= 0)
        return {};
    auto target = renderer.createTarget(width, height);
    if (!target)
        return {};
    GpuTexture* previous = renderer.target();
    renderer.setTarget(target.get());
    draw();
    Image image = renderer.readPixels({0, 0, width, height});
    renderer.setTarget(previous);
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

Image captureSceneFrame(Renderer& renderer, const Director* attached, int width, int height) {
    return drawIntoPicture(renderer, width, height, [&] {
        renderer.clear({0, 0, 0, 255});
        const Director& d = attached ? *attached : Director::instance();
        SceneDrawer(renderer).drawFrame(d.runningScene(), nullptr, d.designSize(),
                                        {0, 0, width, height});
    });
}

} // namespace stage
