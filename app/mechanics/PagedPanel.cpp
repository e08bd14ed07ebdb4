/*
 * Shows one page of items at a time, using scale to hide the rest. Both setPages() and turn() go
 * through show(), which resets the whole panel before bringing the new page in, so the page
 * number, items and arrows change together.
 */
#include "app/mechanics/PagedPanel.h"

#include "actions/Actions.h"

namespace shaadi {

namespace {

std::vector<stage::Node*> itemsOf(const std::vector<PagedPanel::Page>& pages) {
    std::vector<stage::Node*> items;
    for (const PagedPanel::Page& page : pages)
        items.insert(items.end(), page.begin(), page.end());
    return items;
}

} // namespace

// all_ is built from the member pages_, as the parameter has been moved from by then; this relies
// on pages_ being declared before all_.
PagedPanel::PagedPanel(std::vector<Page> pages, Arrows arrows, Entrance entrance)
    : pages_(std::move(pages)), all_(itemsOf(pages_)), arrows_(arrows),
      entrance_(std::move(entrance)) {}

void PagedPanel::setPages(std::vector<Page> pages, int page) {
    pages_ = std::move(pages);
    show(page);
}

void PagedPanel::hideAll() {
    for (stage::Node* item : all_) {
        item->stopAllActions();
        item->setScale(0);
    }
}

void PagedPanel::show(int page) {
    if (page < 0 || page >= pageCount())
        return;
    page_ = page;
    hideAll();
    for (stage::Node* item : pages_[static_cast<size_t>(page)]) {
        // Called once per item, so each gets an action of its own, growing from the scale 0 left
        // by hideAll().
        if (entrance_)
            item->runAction(entrance_());
        else
            item->setScale(1);
    }
    dimArrows();
}

bool PagedPanel::turn(int step) {
    const int next = page_ + step;
    if (next < 0 || next >= pageCount())
        return false;
    show(next);
    return true;
}

// With a single page both tests hold and both arrows dim.
void PagedPanel::dimArrows() {
    if (arrows_.back)
        arrows_.back->setOpacity(onFirstPage() ? arrows_.backDimmed : kEnabledOpacity);
    if (arrows_.forward)
        arrows_.forward->setOpacity(onLastPage() ? arrows_.forwardDimmed : kEnabledOpacity);
}

PagedPanel::Entrance PagedPanel::scaleIn(double seconds, float period, bool elasticIn) {
    return [=] {
        stage::ActionPtr grow = stage::scaleTo(seconds, 1.0f);
        return elasticIn ? stage::easeElasticIn(grow, period) : stage::easeElasticOut(grow, period);
    };
}

} // namespace shaadi
