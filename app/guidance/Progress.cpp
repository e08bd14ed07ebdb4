#include "app/guidance/Progress.h"

#include "app/guidance/Placement.h"
#include "scene/Sprite.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace shaadi::guidance {

namespace {

// The activities behind each thumbnail of the level select, 1 to 8.
const std::array<std::vector<Activity>, 8>& activitiesOfThumbnails() {
    static const std::array<std::vector<Activity>, 8> table = {{
        {kMandap},
        {kDressupBride, kDressupGroom},
        {kMehndiHand, kMehndiFoot},
        {kGajra},
        {kHaldi},
        {kInvitation},
        {kRings},
        {kSpa},
    }};
    return table;
}

void addMark(stage::Node* node, const char* image, const char* name) {
    if (node->childByName(name))
        return;
    auto mark = stage::Sprite::create(image);
    mark->setName(name);
    const stage::Vec2 scale = unsqueezedUnder(node->parent());
    mark->setScale(scale.x, scale.y);
    // Its centre on the node's outline at the top right, where the ellipse
    // that fills the node's box passes (45 degrees up from its centre): the
    // buttons and thumbnails are round or arch-topped, and their box's
    // corner is empty picture, out beside the art.
    constexpr float kOnOutline = 0.5f + 0.35355f;
    const stage::Size size = node->contentSize();
    mark->setPosition({size.width * kOnOutline, size.height * kOnOutline});
    // Over every other child of the node (the level select's video badge is at 100).
    constexpr int kMarkZ = 1000;
    node->addChild(mark, kMarkZ);
}

} // namespace

bool isDone(const Activity& activity) {
    return stage::services().settings->getBool(activity.doneKey);
}

void recordDone(const Activity& activity) {
    if (isDone(activity))
        return;
    stage::Settings* settings = stage::services().settings;
    settings->setBool(activity.doneKey, true);
    settings->flush();
}

bool thumbnailDone(int level) {
    if (level < 1 || level > static_cast<int>(activitiesOfThumbnails().size()))
        return false;
    const std::vector<Activity>& behind = activitiesOfThumbnails()[static_cast<size_t>(level - 1)];
    return std::all_of(behind.begin(), behind.end(), [](const Activity& a) { return isDone(a); });
}

void tick(stage::Node* item) {
    addMark(item, "Done_Tick.png", kTickName);
}

void badgeIf(stage::Node* thumbnail, bool done) {
    if (done)
        addMark(thumbnail, "Done_Badge.png", kBadgeName);
}

bool Checklist::check(const stage::Node* item) {
    const auto at = std::find(items_.begin(), items_.end(), item);
    if (at == items_.end() || complete())
        return false;
    tried_[static_cast<size_t>(at - items_.begin())] = true;
    return complete();
}

bool Checklist::complete() const {
    return std::all_of(tried_.begin(), tried_.end(), [](bool t) { return t; });
}

std::vector<stage::Node*> Checklist::untried() const {
    std::vector<stage::Node*> left;
    for (size_t k = 0; k < items_.size(); ++k)
        if (!tried_[k])
            left.push_back(items_[k]);
    return left;
}

} // namespace shaadi::guidance
