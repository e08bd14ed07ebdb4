#pragma once

#include "app/mechanics/PagedPanel.h"
#include "core/Math.h"
#include "scene/Sprite.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace shaadi::dressup {

// What the bride's and the groom's item panels share: ten thumbnails per
// category, all built at once and hidden by scale 0, item j in slot j mod 3;
// each category paged three by three.
inline constexpr int kItemsPerCategory = 10;
inline constexpr int kItemsPerPage = 3;
using ThumbRow = std::array<stage::Sprite*, kItemsPerCategory>;

// A plain layer at the origin, for a figure or a panel.
stage::Layer* addLayer(stage::Node* parent, int z);

// One row of thumbnails per prefix ("<prefix><n>.png" for n = 1 to 10).
void buildThumbnails(stage::Node* panel, std::span<const std::string> prefixes,
                     std::span<const stage::Vec2, kItemsPerPage> slots, int z,
                     std::span<ThumbRow> rows);

// The pages of the first `shown` thumbnails of a row.
std::vector<PagedPanel::Page> pagesOf(const ThumbRow& row, int shown = kItemsPerCategory);

// The panel of these rows, showing the first row's first page at once (no
// entrance) with its arrows as they are: the state a dress-up opens in.
PagedPanel openItemPanel(std::span<const ThumbRow> rows, int firstRowShown,
                         PagedPanel::Arrows arrows, PagedPanel::Entrance entrance);

} // namespace shaadi::dressup
