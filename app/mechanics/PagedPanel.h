#pragma once

#include "actions/Action.h"
#include "app/mechanics/Layout.h"
#include "scene/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace shaadi {

// A panel that shows its items a page at a time between a back and a forward
// arrow: the spa's tools, the dress-up thumbnails, the mehndi designs, the
// gajra styles, the mandap's objects.
//
// Showing a page stops whatever every item of the panel is doing (a bounce
// started just before the page changed must not bring an item back on the
// wrong page), hides them all by scale 0, shows the page's items with the
// panel's entrance, and dims the arrow that would leave the pages.
//
//   PagedPanel panel({{t1, t2}, {t3, t4}}, {prevArrow, nextArrow}, PagedPanel::scaleIn(...));
//   panel.turn(+1);  // page 1: t3 and t4 scale in, the forward arrow dims
class PagedPanel {
public:
    using Page = std::vector<stage::Node*>;
    // How an item of the page comes into view; none: at once, at scale 1.
    using Entrance = std::function<stage::ActionPtr()>;

    struct Arrows {
        stage::Node* back = nullptr;
        stage::Node* forward = nullptr;
        // The dimmed opacities; kEnabledOpacity means usable.
        uint8_t backDimmed = kDimmedOpacity;
        uint8_t forwardDimmed = kDimmedOpacity;
    };

    PagedPanel() = default;
    PagedPanel(std::vector<Page> pages, Arrows arrows, Entrance entrance = {});

    // Every node the panel hides when it shows a page; by default the items of
    // its pages. A panel that changes its pages (the dress-up's categories)
    // names all of its items here once.
    void setAllItems(std::vector<stage::Node*> items) { all_ = std::move(items); }
    // New pages (another category); shown from `page`.
    void setPages(std::vector<Page> pages, int page = 0);

    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    bool onFirstPage() const { return page_ == 0; }
    bool onLastPage() const { return page_ == pageCount() - 1; }

    // Shows `page`; a page outside the panel shows nothing (and changes nothing).
    void show(int page);
    // Moves by `step` pages; false (nothing changes) beyond either end.
    bool turn(int step);
    // Hides every item without showing a page.
    void hideAll();

    const Arrows& arrows() const { return arrows_; }
    const std::vector<Page>& pages() const { return pages_; }

    // The elastic grow most panels use.
    static Entrance scaleIn(double seconds, float period, bool elasticIn);

private:
    void dimArrows();

    std::vector<Page> pages_;
    std::vector<stage::Node*> all_;
    Arrows arrows_;
    Entrance entrance_;
    int page_ = 0;
};

} // namespace shaadi
