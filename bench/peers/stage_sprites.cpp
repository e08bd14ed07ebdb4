// The suite's sprite field drawn by our engine, as the game draws: a scene
// of Sprite nodes through the SDL runtime's window and renderer. The design
// area is the window's size, so a sprite's 64 points are its 64 pixels, as
// in the peers.
//
//   stage_sprites N FRAMES   prints the time and CPU of a frame
#include "SpriteField.h"
#include "backends/sdl/SdlRuntime.h"
#include "core/Log.h"
#include "runtime/Director.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int sprites(int count, int frames) {
    stage::SdlRuntimeOptions options;
    options.width = peers::kWindowWidth;
    options.height = peers::kWindowHeight;
    options.vsync = false;
    auto runtime = stage::SdlRuntime::create(options);
    if (!runtime)
        return 1;
    stage::Director& director = stage::Director::instance();
    director.setDesignResolution({peers::kWindowWidth, peers::kWindowHeight});
    runtime->attach(director);
    stage::Image image;
    image.width = image.height = peers::kPictureSize;
    image.rgba = peers::picture();
    const stage::TexturePtr texture =
        stage::TextureCache::instance().fromImage("field.png", std::move(image));
    auto scene = stage::Scene::create();
    std::vector<peers::Sprite> field = peers::field(count);
    std::vector<stage::Sprite*> nodes;
    for (const peers::Sprite& s : field) {
        auto sprite = stage::Sprite::create();
        sprite->setTexture(texture);
        sprite->setPosition(s.x, peers::kWindowHeight - s.y);
        sprite->setColor({s.r, s.g, s.b});
        sprite->setOpacity(s.a);
        scene->addChild(sprite);
        nodes.push_back(sprite.get());
    }
    director.runWithScene(scene);
    auto frame = [&] {
        runtime->pumpEvents();
        for (size_t i = 0; i < field.size(); ++i) {
            field[i].angle += field[i].spin;
            nodes[i]->setRotation(field[i].angle);
        }
        runtime->runFrame(1.0 / 60);
    };
    peers::timeFrames(frame, frames);
    scene.reset();
    nodes.clear();
    stage::Director::reset();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    stage::setLogToStderr(false);
    if (argc == 3)
        return sprites(std::atoi(argv[1]), std::atoi(argv[2]));
    std::fprintf(stderr, "usage: stage_sprites N FRAMES\n");
    return 2;
}
