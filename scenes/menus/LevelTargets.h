#pragma once

#include "app/SceneBase.h"

namespace shaadi {

// The level select's thumbnails 1 to 8 and what each opens.
inline constexpr int kLevelCount = 8;

// The scene thumbnail `level` opens; none while its activity is not in the
// game yet (such a thumbnail only answers with its tap and bounce).
SceneFactory levelTarget(int level);

// The activities that hide the banner before they open: 2, 3, 5 and 8.
bool levelHidesBanner(int level);

} // namespace shaadi
