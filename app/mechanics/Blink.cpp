/*
 * Runs an endless blink on the layer by showing and hiding an overlay.
 */
#include "app/mechanics/Blink.h"

#include "actions/Actions.h"
#include "core/Random.h"

namespace shaadi {

int startGroomBlink(stage::Node* layer, stage::Sprite* eyes, double shutSeconds) {
    const int pause = static_cast<int>(stage::random().between(1, 5));
    layer->runAction(stage::repeat(
        stage::sequence({
            stage::delay(pause),
            stage::callFunc([eyes, shutSeconds] {
                eyes->setVisible(true);
                // Runs on the eyes, so they still hide if the layer's actions stop mid-blink.
                eyes->runAction(stage::sequence({stage::delay(shutSeconds), stage::hide()}));
            }),
        }),
        stage::Repeat::kForever));
    return pause;
}

} // namespace shaadi
