#pragma once

#include "app/SceneBase.h"

namespace shaadi {

// Where the groom goes after his haldi, by its next button: his dress-up,
// Dress_up_boy, which itself leads on to the spa. Until the dress-up is in
// the game the groom goes straight on to the spa.
stage::RefPtr<stage::Scene> groomDressUpScene();

} // namespace shaadi
