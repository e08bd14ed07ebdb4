#pragma once

#include "scene/Node.h"

#include <vector>

namespace shaadi::guidance {

// What the player has finished. A finished activity is kept in the settings
// file under a key of the game's own ("done_spa", "done_mehndi_hand", ...)
// that nothing else reads; the level select shows a badge on a thumbnail
// once every activity behind it is done. Within a visit, a finished tool of
// a panel shows a tick.
struct Activity {
    const char* doneKey;
    const char* banner; // the picture of its finish banner
    // The height on the screen (design points) where the banner stands: over
    // the play, clear of the face just made up or dressed (the dress-ups and
    // the groom's haldi show a whole figure, so theirs goes at his or her
    // feet; the groom in his dress-up stands down to the floor, so his goes
    // on the floor under his feet).
    float bannerHeight = 820;
};

inline constexpr Activity kSpa{"done_spa", "Finish_Radiant.png"};
inline constexpr Activity kMehndiHand{"done_mehndi_hand", "Finish_Beautiful.png"};
inline constexpr Activity kMehndiFoot{"done_mehndi_foot", "Finish_Beautiful.png"};
inline constexpr Activity kHaldi{"done_haldi", "Finish_Wonderful.png", 160};
inline constexpr Activity kDressupBride{"done_dressup_bride", "Finish_Gorgeous.png", 200};
inline constexpr Activity kDressupGroom{"done_dressup_groom", "Finish_Handsome.png", 56};
inline constexpr Activity kRings{"done_rings", "Finish_PerfectMatch.png"};
inline constexpr Activity kGajra{"done_gajra", "Finish_Lovely.png"};
inline constexpr Activity kMandap{"done_mandap", "Finish_Splendid.png"};
inline constexpr Activity kInvitation{"done_invitation", "Finish_Wonderful.png"};

bool isDone(const Activity& activity);
// Stored and flushed at once: a finish outlives a crash or a kill.
void recordDone(const Activity& activity);
// Every activity behind thumbnail `level` (1 to 8) of the level select is
// done (both dress-ups behind 2, the hand and the foot behind 3).
bool thumbnailDone(int level);

// The small marks of progress, children of the node they mark (so they hide
// with it, by scale 0 on a panel page), on its outline at the top right. They hold
// no listener and no screen tests them: a touch goes to what it always
// went to. Marking twice adds nothing.
inline constexpr const char* kTickName = "doneTick";
inline constexpr const char* kBadgeName = "doneBadge";
// A finished tool on a panel.
void tick(stage::Node* item);
// A finished activity's thumbnail or button, when `done`.
void badgeIf(stage::Node* thumbnail, bool done);

// The things of a screen that the player has tried at least once this
// visit (the gajra's styles, the mandap's objects, the card's tools).
class Checklist {
public:
    Checklist() = default;
    template <class Nodes>
    explicit Checklist(const Nodes& items) : items_(items.begin(), items.end()) {
        tried_.assign(items_.size(), false);
    }

    // Notes `item` as tried; true only when this makes the list complete.
    bool check(const stage::Node* item);
    bool complete() const;
    // The items not tried yet, in their order.
    std::vector<stage::Node*> untried() const;

private:
    std::vector<stage::Node*> items_;
    std::vector<bool> tried_;
};

} // namespace shaadi::guidance
