#pragma once

#include "scene/TransitionScene.h"

namespace stage {

// A fade through a colour: the outgoing scene goes to the colour for d/2,
// then the incoming one comes out of it for d/2. It is a scene of its own;
// its transform applies to both scenes it draws.
class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(double seconds, RefPtr<Scene> incoming,
                                         Color3B color = Color3B::black());
    const char* typeName() const override { return "TransitionFade"; }
    void update(float dt) override;

    Scene* incoming() const { return in_.get(); }
    Scene* outgoing() const { return out_.get(); }
    // The outgoing scene in the first half, the incoming one after.
    Scene* shownScene() const override;
    uint8_t colorOpacity() const override;
    Color3B fadeColor() const override { return color_; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }

private:
    friend class Director;
    TransitionFade(double seconds, RefPtr<Scene> incoming, Color3B color);
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    double duration_;
    double elapsed_ = 0;
    Color3B color_;
    bool finishing_ = false;
};

} // namespace stage
