/*
 * Gives the caller a new Spa_View scene on each call.
 */
#include "scenes/haldi/GroomNext.h"

#include "scenes/spa/Spa_View.h"

namespace shaadi {

stage::RefPtr<stage::Scene> groomDressUpScene() {
    return Spa_View::createScene();
}

} // namespace shaadi
