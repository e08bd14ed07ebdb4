#pragma once

#include "scene/Node.h"
#include "scene/Texture.h"

namespace stage {

// An image on the stage. Its content size is the image's size in pixels,
// which are points. A missing image gives a sprite of size 0 that draws
// nothing and is never hit.
class Sprite : public Node {
public:
    static RefPtr<Sprite> create(const std::string& imageName);
    static RefPtr<Sprite> create();

    const char* typeName() const override { return "Sprite"; }
    void accept(NodeVisitor& visitor) override;

    // Changes the picture; the content size follows.
    void setImage(const std::string& imageName);
    void setTexture(TexturePtr texture);
    const std::string& imageName() const { return imageName_; }
    const TexturePtr& texture() const { return texture_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc blendFunc() const { return blend_; }

protected:
    Sprite();

private:
    std::string imageName_;
    TexturePtr texture_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

using SpritePtr = RefPtr<Sprite>;

// A full-screen container: placed by its bottom-left corner, turned and
// scaled about its centre. Screens derive from it.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    const char* typeName() const override { return "Layer"; }
    void accept(NodeVisitor& visitor) override;

protected:
    Layer();
};

// A flat colour over the whole layer (the fade's colour, dimmed screens).
class ColorLayer : public Layer {
public:
    static RefPtr<ColorLayer> create(Color4B color);
    const char* typeName() const override { return "ColorLayer"; }
    void accept(NodeVisitor& visitor) override;

protected:
    explicit ColorLayer(Color4B color);
};

// The root of what is shown; the director runs exactly one at a time.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    const char* typeName() const override { return "Scene"; }
    void accept(NodeVisitor& visitor) override;

protected:
    Scene();
};

using ScenePtr = RefPtr<Scene>;

} // namespace stage
