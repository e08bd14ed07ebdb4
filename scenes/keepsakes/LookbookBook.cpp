/*
 * Builds the lookbook's pages and answers the touches on them. refresh() copies the store's list
 * into looks_, and showPage() makes the cells of one page from that copy. onTouch() sends a touch
 * to the large look while one is open, and to the page otherwise. opened_ and the cells' tags are
 * indices into looks_, so refresh() closes the open look and rebuilds the page after it reads the
 * list. The node members are bare pointers into the node tree and have to be dropped along with
 * the nodes they point to.
 */
#include "scenes/keepsakes/LookbookBook.h"

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/keepsakes/LookExport.h"
#include "app/keepsakes/LookStore.h"
#include "events/EventDispatcher.h"
#include "events/Listener.h"
#include "runtime/Director.h"
#include "scene/Texture.h"

#include <algorithm>

namespace shaadi::keepsakes {
namespace {

using stage::Vec2;

// Design points of the page (origin bottom-left).
constexpr Vec2 kBackAt{84, 966};
constexpr Vec2 kTitleAt{384, 962};
constexpr Vec2 kPreviousAt{90, 92};
constexpr Vec2 kNextAt{678, 92};
constexpr Vec2 kPageAt{384, 92};
// Cell centres: the columns stand at x 160, 384 and 608, the rows at y 770, 508 and 246.
constexpr float kFirstColumn = 160, kColumnStep = 224;
constexpr float kFirstRow = 770, kRowStep = 262;
// A kept frame shown in a cell and large (the 9:16 frame over 768 x 1024).
constexpr stage::Size kCellPicture{150, 200};
constexpr stage::Size kCellFrame{178, 236};
// 3:4 like kCellPicture, so a picture has the same shape in its cell and large.
constexpr stage::Size kLargePicture{420, 560};
constexpr Vec2 kLargeAt{384, 600};
constexpr Vec2 kWearAt{384, 238};
// "Let it go" under "No": a second touch of a fast finger answers No.
constexpr Vec2 kExportAt{230, 130};
constexpr Vec2 kLetGoAt{538, 130};
constexpr Vec2 kYesAt{230, 180};
constexpr Vec2 kNoAt{538, 180};
// Orders within the book: buttons at 10, the large look at 11, the back button at 12. Buttons
// inside the large look use 10 again, but among its own children.
constexpr int kOverZ = 10;

// Scales each axis by itself, so the node fills `size` exactly even if its shape differs. A node
// without a size keeps its scale, which avoids dividing by zero.
void fitTo(stage::Node* node, stage::Size size) {
    const stage::Size own = node->contentSize();
    if (own.width > 0 && own.height > 0)
        node->setScale(size.width / own.width, size.height / own.height);
}

stage::RefPtr<stage::Sprite> pictureSprite(const std::string& key, stage::Image image) {
    // Named by its place, not its look: a run shows the same names every time.
    auto sprite = stage::Sprite::create();
    // An empty image leaves the sprite without a texture. Its cell has a size of its own and can
    // still be touched.
    if (!image.empty())
        sprite->setTexture(stage::TextureCache::instance().fromImage(key, std::move(image)));
    return sprite;
}

} // namespace

stage::RefPtr<LookbookBook> LookbookBook::create(Mode mode, Events events) {
    auto book = stage::RefPtr<LookbookBook>::adopt(new LookbookBook(mode, std::move(events)));
    // Only once the RefPtr holds the book, since build() passes `this` on as the parent of nodes
    // and as the listener's node.
    book->build();
    return book;
}

LookbookBook::LookbookBook(Mode mode, Events events) : mode_(mode), events_(std::move(events)) {}

void LookbookBook::build() {
    const stage::Size design = stage::Director::instance().designSize();
    auto bg = stage::Sprite::create("Lookbook_Bg.png");
    bg->setPosition(design.width / 2, design.height / 2);
    addChild(bg);
    back_ = addButton(this, "menu.png", "lookbookBack", kBackAt);
    back_->setLocalZOrder(kOverZ + 2); // over a look opened large: it closes that first
    auto title = stage::Label::create(mode_ == Mode::browse ? "Lookbook" : kFullText,
                                      mode_ == Mode::browse ? 56.0f : 28.0f);
    title->setPosition(kTitleAt);
    addChild(title);
    previous_ = addButton(this, "Lookbook_Arrow.png", "lookbookPrevious", kPreviousAt);
    next_ = addButton(this, "Lookbook_Arrow.png", "lookbookNext", kNextAt);
    next_->setScale(-next_->scaleX(), next_->scaleY()); // the arrow points the other way
    auto page = stage::Label::create("", 30);
    page->setPosition(kPageAt);
    pageLabel_ = page.get();
    addChild(page);
    auto grid = stage::Node::create();
    grid_ = grid.get();
    addChild(grid);

    auto listener = stage::TouchListener::create();
    // onTouch() returns false only while the book is hidden; otherwise the touch is taken here,
    // even where it hits nothing.
    listener->swallowTouches = true;
    listener->onBegan = [this](stage::Touch& touch) { return onTouch(touch.location); };
    stage::Director::instance().eventDispatcher().addListener(listener, this);
    // Last, because showPage() writes to the grid, the page label and both arrows, which must
    // exist by now.
    refresh();
}

// The parent owns the button; the pointer returned is good only while the button stays in the
// tree. A word becomes the button's child, so it moves and hides with it.
stage::Sprite* LookbookBook::addButton(stage::Node* parent, const std::string& image,
                                       const char* name, Vec2 at, const std::string& word) {
    auto button = stage::Sprite::create(image);
    button->setName(name);
    button->setPosition(at);
    parent->addChild(button, kOverZ);
    if (!word.empty()) {
        auto label = stage::Label::create(word, 34);
        const stage::Size size = button->contentSize();
        label->setPosition(size.width / 2, size.height / 2 + 3);
        button->addChild(label);
    }
    return button.get();
}

int LookbookBook::pageCount() const {
    // Rounds up, and counts an empty lookbook as one page: 0 looks give 1, 9 give 1, 10 give (10 +
    // 8) / 9 = 2.
    return std::max(1, static_cast<int>((looks_.size() + kPerPage - 1) / kPerPage));
}

void LookbookBook::refresh() {
    looks_ = lookStore().looks();
    // The list may have shrunk: with ten looks and the second page open, letting one go leaves one
    // page, and page_ falls from 1 to 0.
    page_ = std::clamp(page_, 0, pageCount() - 1);
    closeLook();
    showPage();
}

void LookbookBook::showPage() {
    grid_->removeAllChildren();
    // The pointers go with the cells just removed, or touched() would read nodes that are gone.
    cells_.clear();
    const size_t first = static_cast<size_t>(page_) * kPerPage;
    // With 12 looks, page 1 runs k from 9 to 11, in slots 0 to 2.
    for (size_t k = first; k < std::min(looks_.size(), first + kPerPage); ++k) {
        const int slot = static_cast<int>(k - first);
        // Slots fill from left to right, then downwards: slot 5 is column 2, row 1, at (608, 508).
        const Vec2 at{kFirstColumn + kColumnStep * static_cast<float>(slot % kColumns),
                      kFirstRow - kRowStep * static_cast<float>(slot / kColumns)};
        auto cell = stage::Node::create();
        cell->setName(kCellName);
        // The index among all looks, not the slot: onTouch() passes it straight to openLook().
        cell->setTag(static_cast<int>(k));
        cell->setContentSize(kCellFrame);
        cell->setAnchorPoint({0.5f, 0.5f});
        cell->setPosition(at);
        auto picture = pictureSprite("lookbook-cell-" + std::to_string(slot), looks_[k].thumbnail);
        fitTo(picture.get(), kCellPicture);
        picture->setPosition(kCellFrame.width / 2, kCellFrame.height / 2);
        cell->addChild(picture);
        auto frame = stage::Sprite::create("Lookbook_Frame.png");
        fitTo(frame.get(), kCellFrame);
        frame->setPosition(kCellFrame.width / 2, kCellFrame.height / 2);
        cell->addChild(frame);
        cells_.push_back(cell.get());
        grid_->addChild(cell);
    }
    if (looks_.empty()) {
        auto empty = stage::Label::create(kEmptyText, 40);
        empty->setPosition(384, 560);
        grid_->addChild(empty);
        auto hint = stage::Label::create(kEmptyHint, 30);
        hint->setPosition(384, 500);
        grid_->addChild(hint);
    }
    pageLabel_->setString(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
    // A dimmed arrow still takes touches; turnPage() then finds no page to go to and does nothing.
    previous_->setOpacity(page_ > 0 ? 255 : 110);
    next_->setOpacity(page_ + 1 < pageCount() ? 255 : 110);
}

void LookbookBook::turnPage(int step) {
    // Steps past either end stop at the last page there, and staying on the same page skips the
    // rebuild.
    const int to = std::clamp(page_ + step, 0, pageCount() - 1);
    if (to == page_)
        return;
    page_ = to;
    showPage();
}

void LookbookBook::openLook(size_t index) {
    if (index >= looks_.size())
        return;
    // Before opened_ is set, since closeLook() puts it back to -1. It also takes away a look that
    // is already open.
    closeLook();
    opened_ = static_cast<int>(index);
    const Look& look = looks_[index];
    auto large = stage::Node::create();
    large->setName(kLargeName);
    large_ = large.get();
    // The dimmed page reaches beyond the frame on every side: a tall window
    // shows more than the frame.
    const stage::Size design = stage::Director::instance().designSize();
    auto dim = stage::ColorLayer::create({30, 8, 20, 235});
    dim->setContentSize({design.width * 2, design.height * 2});
    dim->setPosition(-design.width / 2, -design.height / 2);
    large_->addChild(dim);
    addChild(large, kOverZ + 1);
    // The full picture is read from the store only when a look is opened; the cells make do with
    // the thumbnails in the list.
    auto picture = pictureSprite("lookbook-large", lookStore().picture(look.id));
    fitTo(picture.get(), kLargePicture);
    picture->setPosition(kLargeAt);
    large_->addChild(picture);
    auto frame = stage::Sprite::create("Lookbook_Frame.png");
    fitTo(frame.get(), {kLargePicture.width * 1.1f, kLargePicture.height * 1.08f});
    frame->setPosition(kLargeAt);
    large_->addChild(frame);
    // Here the question comes at once and the three buttons below are never made, which is why
    // askLetGo() checks each for null.
    if (mode_ == Mode::letGoForNew) {
        askLetGo();
        return;
    }
    wear_ = addButton(large_, "Lookbook_Pill.png", kWearName, kWearAt, "Wear it again");
    letGo_ = addButton(large_, "Lookbook_Pill_Red.png", kLetGoName, kLetGoAt, "Let it go");
    export_ = addButton(large_, "Lookbook_Pill.png", kExportName, kExportAt, kExportText);
}

// Does no harm when nothing is open. The buttons are children of large_ and leave with it, so
// their pointers are cleared together; touched() takes null as not hit.
void LookbookBook::closeLook() {
    if (large_)
        large_->removeFromParent();
    large_ = nullptr;
    wear_ = letGo_ = export_ = yes_ = no_ = nullptr;
    opened_ = -1;
    asking_ = false;
}

void LookbookBook::askLetGo() {
    if (!large_ || asking_)
        return;
    asking_ = true;
    // Hidden is enough to switch them off, as touched() passes over invisible nodes. They need not
    // come back: either answer closes the large look.
    for (stage::Sprite* button : {wear_, letGo_, export_})
        if (button)
            button->setVisible(false);
    auto ask = stage::Label::create(kAskText, 36);
    ask->setPosition(384, 270);
    large_->addChild(ask, kOverZ);
    yes_ = addButton(large_, "Lookbook_Pill_Red.png", kYesName, kYesAt, "Yes");
    no_ = addButton(large_, "Lookbook_Pill.png", kNoName, kNoAt, "No");
}

void LookbookBook::answerLetGo(bool yes) {
    if (!asking_ || opened_ < 0)
        return;
    // A copy, because the letGo handler may call refresh(), which replaces looks_ under a
    // reference.
    const Look look = looks_[static_cast<size_t>(opened_)];
    if (!yes) {
        closeLook();
        return;
    }
    // The look leaves the store before the handler hears of it, and refresh() comes last, so the
    // page also shows what the handler changed in the store.
    lookStore().remove(look.id);
    if (events_.letGo)
        events_.letGo(look);
    refresh();
}

// The gate comes first; its answer may come after the look was closed or
// the lookbook left, and then only the picture goes out.
void LookbookBook::exportOpenLook() {
    if (!large_ || asking_ || opened_ < 0)
        return;
    // Keeps the book alive until the answer comes, even if its screen has gone by then.
    stage::RefPtr<LookbookBook> held(this);
    const std::string id = looks_[static_cast<size_t>(opened_)].id;
    // The open look is compared by id, since after a refresh the same index may mean another look.
    exportLookForGrownUps(id, [held, id](const ExportResult& result) {
        if (held->isRunning() && held->large_ && held->opened_ >= 0 &&
            held->looks_[static_cast<size_t>(held->opened_)].id == id)
            held->showExportMessage(result.said);
    });
}

// Needs an open look: the band hangs on large_ and goes with it. An earlier band is removed first,
// so messages don't pile up.
void LookbookBook::showExportMessage(const std::string& text) {
    if (stage::Node* last = large_->childByName(kExportMessageName))
        last->removeFromParent();
    auto band = stage::ColorLayer::create({60, 20, 40, 225});
    band->setName(kExportMessageName);
    band->setContentSize({768, 84});
    band->setPosition(0, 330);
    auto label = stage::Label::create(text, 28);
    label->setPosition(384, 42);
    band->addChild(label);
    large_->addChild(band, kOverZ + 1);
    // 2.2 seconds standing and 0.3 fading make up the 2.5 of kExportMessageSeconds. No member
    // points to the band, so it can remove itself.
    band->runAction(stage::sequence(
        {stage::delay(kExportMessageSeconds - 0.3), stage::fadeOut(0.3), stage::removeSelf()}));
}

// The bounding box is in the parent's space, so the touch is converted to that space and not to
// the node's own.
bool LookbookBook::touched(const stage::Node* node, Vec2 world) const {
    return node && node->isVisible() &&
           node->boundingBox().contains(node->parent()->convertToNodeSpace(world));
}

bool LookbookBook::onTouch(Vec2 world) {
    if (!isVisible())
        return false;
    // While a look is open, only its buttons and the back button answer; the cells and arrows
    // under it do not.
    if (large_) {
        if (touched(yes_, world) || touched(no_, world)) {
            TapSound();
            answerLetGo(touched(yes_, world));
        } else if (touched(letGo_, world)) {
            TapSound();
            askLetGo();
        } else if (touched(export_, world)) {
            TapSound();
            exportOpenLook();
        } else if (touched(wear_, world)) {
            TapSound();
            // A copy again: the handler may read the store anew or replace the screen while it
            // still uses the look.
            const Look look = looks_[static_cast<size_t>(opened_)];
            if (events_.wear)
                events_.wear(look);
        } else if (touched(back_, world)) {
            TapSound();
            closeLook();
        }
        return true;
    }
    if (touched(back_, world)) {
        TapSound();
        if (events_.close)
            events_.close();
    } else if (touched(previous_, world)) {
        turnPage(-1);
    } else if (touched(next_, world)) {
        turnPage(1);
    } else {
        for (stage::Node* cell : cells_)
            if (touched(cell, world)) {
                TapSound();
                openLook(static_cast<size_t>(cell->tag()));
                break;
            }
    }
    return true;
}

} // namespace shaadi::keepsakes
