/*
 * Gives images, layers and scenes their size and anchor, and passes each to the visitor under its
 * own type. An image's size comes from its texture, through setTexture(); layers and scenes read
 * the visible size from the node host once, at construction, and do not follow later changes here.
 */
#include "scene/Sprite.h"

#include "scene/NodeHost.h"
#include "scene/NodeVisitor.h"

namespace stage {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    return RefPtr<Sprite>::adopt(new Sprite());
}

RefPtr<Sprite> Sprite::create(const std::string& imageName) {
    auto sprite = create();
    sprite->setImage(imageName);
    return sprite;
}

void Sprite::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

void Sprite::setImage(const std::string& imageName) {
    imageName_ = imageName;
    setTexture(TextureCache::instance().get(imageName));
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // A null texture sets size 0, so the previous picture's size does not linger; imageName_ is
    // left as it was.
    setContentSize(texture_ ? texture_->size : Size());
}

static void fillScreen(Node& node) {
    node.setPivotAtAnchor(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(nodeHost().visibleSize());
}

Layer::Layer() {
    fillScreen(*this);
}

RefPtr<Layer> Layer::create() {
    return RefPtr<Layer>::adopt(new Layer());
}

void Layer::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

ColorLayer::ColorLayer(Color4B color) {
    setColor({color.r, color.g, color.b});
    // Alpha goes in as the node's opacity, since setColor is given only red, green and blue.
    setOpacity(color.a);
}

RefPtr<ColorLayer> ColorLayer::create(Color4B color) {
    return RefPtr<ColorLayer>::adopt(new ColorLayer(color));
}

void ColorLayer::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

Scene::Scene() {
    fillScreen(*this);
}

RefPtr<Scene> Scene::create() {
    return RefPtr<Scene>::adopt(new Scene());
}

void Scene::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

} // namespace stage
