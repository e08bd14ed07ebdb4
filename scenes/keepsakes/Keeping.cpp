#include "scenes/keepsakes/Keeping.h"

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/guidance/Placement.h"
#include "app/keepsakes/LookStore.h"
#include "events/EventDispatcher.h"
#include "events/Listener.h"
#include "runtime/Director.h"
#include "scene/Label.h"
#include "scenes/keepsakes/LookbookBook.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>

namespace shaadi::keepsakes {
namespace {

FrameCapture gCapture;
PictureTaking gTaking = PictureTaking::WhenBack;

// Keeps whose frame is drawn and waits to be read back.
struct Waiting {
    stage::RefPtr<stage::Node> screen;
    Look look;
    std::unique_ptr<stage::PictureReadback> read;
    bool full = false; // the lookbook was full at the touch: ask first
};
std::vector<Waiting> gWaiting;

// What each keep button keeps, by the button: looked up only for a button
// found on the running screen, so an entry of a button gone is never used
// (a new button at its address takes its entry).
std::map<const stage::Node*, std::function<Keepable()>> gKeepers;

// Over the screen's celebrations and the finish.
constexpr int kKeepZ = 4100;

int64_t secondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void showMessage(stage::Node* screen, const std::string& text) {
    if (stage::Node* last = screen->childByName(kKeepMessageName))
        last->removeFromParent();
    auto band = stage::ColorLayer::create({60, 20, 40, 220});
    band->setName(kKeepMessageName);
    band->setContentSize({768, 90});
    band->setPosition(screen->convertToNodeSpace({0, 467}));
    auto label = stage::Label::create(text, 30);
    label->setPosition(384, 45);
    band->addChild(label);
    screen->addChild(band, kKeepZ);
    band->runAction(stage::sequence(
        {stage::delay(kMessageSeconds - 0.3), stage::fadeOut(0.3), stage::removeSelf()}));
}

// Whenever the writing ends, a failure (a full disk) replaces the word with
// its reason.
void storeLook(stage::Node* screen, Look look) {
    stage::RefPtr<stage::Node> held(screen);
    lookStore().keep(std::move(look), [held](const KeepResult& result) {
        if (!result.kept() && held->isRunning())
            showMessage(held.get(), result.error);
    });
}

void keepInStore(stage::Node* screen, Look look) {
    showMessage(screen, kKeptText);
    storeLook(screen, std::move(look));
}

constexpr const char* kNothingToKeep = "Nothing to keep: the game draws no picture here.";

// A full lookbook over the screen: a look touched and let go makes room for
// the new one; the back button keeps the lookbook as it was.
void askWhichToLetGo(stage::Node* screen, Look look) {
    using Book = LookbookBook;
    auto pending = std::make_shared<Look>(std::move(look));
    Book::Events events;
    auto book = Book::create(Book::Mode::letGoForNew, {});
    Book* self = book.get();
    // The book is the screen's child, so the screen is there whenever the
    // book is touched; a hold on it from the book would keep a screen left
    // with the question open, and all it drew, for good.
    events.letGo = [screen, pending, self](const Look&) {
        keepInStore(screen, std::move(*pending));
        self->setVisible(false);
        self->runAction(stage::removeSelf());
    };
    events.close = [self] {
        self->setVisible(false);
        self->runAction(stage::removeSelf());
    };
    self->setEvents(std::move(events));
    self->setPosition(screen->convertToNodeSpace({0, 0}));
    const stage::Vec2 scale = guidance::unsqueezedUnder(screen);
    self->setScale(scale.x, scale.y);
    screen->addChild(book, kKeepZ + 1);
}

size_t notFullWaiting() {
    return static_cast<size_t>(
        std::count_if(gWaiting.begin(), gWaiting.end(), [](const Waiting& w) { return !w.full; }));
}

} // namespace

void setFrameCapture(FrameCapture capture, PictureTaking taking) {
    finishKeeping();
    gCapture = std::move(capture);
    gTaking = taking;
}

namespace {

void handOver(Waiting& w) {
    w.look.picture = w.read->take();
    w.read.reset(); // its target goes now
    stage::Node* screen = w.screen.get();
    if (w.look.picture.empty()) {
        if (screen->isRunning())
            showMessage(screen, kNothingToKeep);
    } else if (!w.full) {
        storeLook(screen, std::move(w.look));
    } else if (screen->isRunning()) {
        askWhichToLetGo(screen, std::move(w.look));
    }
}

// Takes the waiting keeps out before handing them over, so that whatever a
// hand-over starts finds the list as it now stands.
void handOverFirst(size_t count) {
    std::vector<Waiting> back(std::make_move_iterator(gWaiting.begin()),
                              std::make_move_iterator(gWaiting.begin() + count));
    gWaiting.erase(gWaiting.begin(), gWaiting.begin() + count);
    for (Waiting& w : back)
        handOver(w);
}

// The frame the waiting keeps were last asked about: a second keep's
// polling in one frame would only ask again.
uint64_t gPolledAt = ~uint64_t(0);

// Once a frame, at its start: every picture's read moved on, and the keeps
// whose pictures are back handed over in the order they were kept (the
// lookbook's newest first stays true).
void pollWaiting() {
    stage::Director& director = stage::Director::instance();
    if (gPolledAt == director.frameCount())
        return;
    gPolledAt = director.frameCount();
    size_t back = 0;
    bool inOrder = true;
    for (Waiting& w : gWaiting) {
        inOrder = (gTaking == PictureTaking::AtTheNextFrame || w.read->ready()) && inOrder;
        back += inOrder;
    }
    handOverFirst(back);
    if (!gWaiting.empty())
        director.runOnMainThread(pollWaiting);
}

} // namespace

void finishKeeping() {
    handOverFirst(gWaiting.size());
}

size_t keepsWaiting() {
    return gWaiting.size();
}

void keepNow(stage::Node* screen, const Keepable& what) {
    stage::Node* button = screen->childByName(kKeepButtonName);
    stage::Node* message = screen->childByName(kKeepMessageName);
    // The picture shows the creation, not the controls that keep it.
    if (button)
        button->setVisible(false);
    if (message)
        message->setVisible(false);
    std::vector<bool> wasVisible;
    for (stage::Node* mark : what.offPicture) {
        wasVisible.push_back(mark->isVisible());
        mark->setVisible(false);
    }
    std::unique_ptr<stage::PictureReadback> read = gCapture ? gCapture() : nullptr;
    if (button)
        button->setVisible(true);
    if (message)
        message->setVisible(true);
    for (size_t i = 0; i < what.offPicture.size(); ++i)
        what.offPicture[i]->setVisible(wasVisible[i]);
    if (!read) {
        showMessage(screen, kNothingToKeep);
        return;
    }
    Waiting w{stage::RefPtr<stage::Node>(screen), {}, std::move(read), false};
    w.look.activity = what.activity;
    w.look.chosen = what.chosen;
    w.look.keptAt = secondsNow();
    // The keeps still waiting count as kept: the last place goes once.
    w.full = lookStore().count() + notFullWaiting() >= kMostLooks;
    // The word shows at once: the picture is already drawn.
    if (!w.full)
        showMessage(screen, kKeptText);
    gWaiting.push_back(std::move(w));
    gPolledAt = ~uint64_t(0); // a director made anew counts its frames from 0 again
    stage::Director::instance().runOnMainThread(pollWaiting);
}

stage::Sprite* addKeepButton(stage::Node* screen, std::function<Keepable()> what, stage::Vec2 at) {
    auto button = stage::Sprite::create("Keep_Button.png");
    button->setName(kKeepButtonName);
    button->setPosition(screen->convertToNodeSpace(at));
    const stage::Vec2 scale = guidance::unsqueezedUnder(screen);
    button->setScale(scale.x, scale.y);
    screen->addChild(button, kKeepZ);
    auto listener = stage::TouchListener::create();
    listener->swallowTouches = true;
    stage::Sprite* self = button.get();
    listener->onBegan = [self, screen, what](stage::Touch& touch) {
        const stage::Vec2 local = self->parent()->convertToNodeSpace(touch.location);
        if (!self->boundingBox().contains(local) || isBusy(self))
            return false;
        TapSound();
        TapEffect(self);
        keepNow(screen, what());
        return true;
    };
    stage::Director::instance().eventDispatcher().addListener(listener, self);
    gKeepers[self] = what;
    return self;
}

bool keepRunningScreen() {
    stage::Scene* running = stage::Director::instance().runningScene();
    if (!running || running->children().empty())
        return false;
    stage::Node* screen = running->children().front().get();
    stage::Node* button = screen->childByName(kKeepButtonName);
    const auto keeper = button ? gKeepers.find(button) : gKeepers.end();
    if (keeper == gKeepers.end())
        return false;
    keepNow(screen, keeper->second());
    return true;
}

} // namespace shaadi::keepsakes
