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

} // namespace stage
