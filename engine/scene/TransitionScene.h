#pragma once

#include "core/Color.h"
#include "scene/Sprite.h"

#include <cstdint>

namespace stage {

// A scene that passes from one scene to another: it shows one of them under
// its own transform, with a colour over the whole of it. The runtime's fade
// is one; what draws or reads the stage needs to know no more than this.
class TransitionScene : public Scene {
public:
    void accept(NodeVisitor& visitor) override;

    // The scene on show now.
    virtual Scene* shownScene() const = 0;
    virtual Color3B fadeColor() const = 0;
    // The colour's opacity now, 0..255.
    virtual uint8_t colorOpacity() const = 0;
};

} // namespace stage
