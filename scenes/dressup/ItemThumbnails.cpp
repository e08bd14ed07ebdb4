/*
 * Fills rows of thumbnails, cuts a row into pages and opens a paged panel on the first of them;
 * buildThumbnails has to run before openItemPanel, which copies the rows' pointers.
 */
#include "scenes/dressup/ItemThumbnails.h"

#include "app/Helpers.h"

namespace shaadi::dressup {

stage::Layer* addLayer(stage::Node* parent, int z) {
    auto layer = stage::Layer::create();
    parent->addChild(layer, z);
    return layer.get();
}

void buildThumbnails(stage::Node* panel, std::span<const std::string> prefixes,
                     std::span<const stage::Vec2, kItemsPerPage> slots, int z,
                     std::span<ThumbRow> rows) {
    // Stops at the shorter list, so a surplus prefix or row is left alone. Item j = 4 gets the
    // picture numbered 5 and slot 4 % 3 = 1.
    for (size_t k = 0; k < prefixes.size() && k < rows.size(); ++k)
        for (int j = 0; j < kItemsPerCategory; ++j)
            rows[k][static_cast<size_t>(j)] = createSprite(
                panel, prefixes[k] + std::to_string(j + 1) + ".png",
                slots[static_cast<size_t>(j % kItemsPerPage)], static_cast<unsigned>(z), 0, 0);
}

// Ten shown give pages of 3, 3, 3 and 1. Zero gives no page at all, and openItemPanel needs at
// least one.
std::vector<PagedPanel::Page> pagesOf(const ThumbRow& row, int shown) {
    std::vector<PagedPanel::Page> pages;
    for (int j = 0; j < shown; ++j) {
        if (j % kItemsPerPage == 0)
            pages.emplace_back();
        pages.back().push_back(row[static_cast<size_t>(j)]);
    }
    return pages;
}

PagedPanel openItemPanel(std::span<const ThumbRow> rows, int firstRowShown,
                         PagedPanel::Arrows arrows, PagedPanel::Entrance entrance) {
    PagedPanel panel(pagesOf(rows.front(), firstRowShown), arrows, std::move(entrance));
    std::vector<stage::Node*> all;
    for (const ThumbRow& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    // Takes whole rows, so thumbnails beyond firstRowShown are included too.
    panel.setAllItems(std::move(all));
    for (stage::Node* thumb : panel.pages().front())
        thumb->setScale(1);
    return panel;
}

} // namespace shaadi::dressup
