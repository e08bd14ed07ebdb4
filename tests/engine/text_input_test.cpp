#include "EngineTest.h"
#include "events/TextInput.h"
#include "services/Keyboard.h"

#include <optional>

using namespace stage;

namespace {

// The system's keyboard as the framework asks for it.
class WatchedKeyboard : public Keyboard {
public:
    void show(Rect field) override { shownOver = field, ++shows; }
    void hide() override { shownOver.reset(), ++hides; }
    std::optional<Rect> shownOver;
    int shows = 0, hides = 0;
};

class TextInput : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A plain pointer to a member of this fixture, so TearDown must clear it before the
        // fixture is destroyed.
        services().keyboard = &keyboard;
        director().setWindowSize({540, 960});
        scene = runScene();
        first = Layer::create(), second = Layer::create();
        scene->addChild(first);
        scene->addChild(second);
        listen(first.get(), "first");
        listen(second.get(), "second");
    }
    void TearDown() override {
        EngineTest::TearDown();
        services().keyboard = nullptr;
    }
    void listen(Node* node, const std::string& name) {
        auto l = TextListener::create();
        // The name is captured by value: the string passed to listen() is gone by the time typing
        // arrives.
        l->onText = [this, name](const std::string& t) { heard.push_back(name + ":" + t); };
        l->onEditKey = [this, name](EditKey k) {
            // Keys are logged by enum value, so Backspace reads "first:key0"; reordering EditKey
            // changes the expected strings.
            heard.push_back(name + ":key" + std::to_string(static_cast<int>(k)));
        };
        director().eventDispatcher().addListener(l, node);
    }
    void typeAll() {
        director().textEntered("ab");
        director().editKey(EditKey::Backspace);
    }

    WatchedKeyboard keyboard;
    RefPtr<Scene> scene;
    RefPtr<Layer> first, second;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(TextInput, NothingIsTypedUntilANodeAsksAndThenOnlyItHearsTheTyping) {
    typeAll();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(keyboard.shownOver);

    director().startTextInput(first.get(), {0, 0, 768, 1024});
    typeAll();
    EXPECT_EQ(heard, (Heard{"first:ab", "first:key0"}));

    heard.clear();
    director().startTextInput(second.get(), {0, 0, 768, 1024}); // moves over
    typeAll();
    director().editKey(EditKey::Done);
    director().editKey(EditKey::Cancel);
    EXPECT_EQ(heard, (Heard{"second:ab", "second:key0", "second:key1", "second:key2"}));

    heard.clear();
    director().stopTextInput(first.get()); // not the holder: changes nothing
    EXPECT_TRUE(director().isTextInputOn());
    director().stopTextInput(second.get());
    typeAll();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(director().isTextInputOn());
    EXPECT_FALSE(keyboard.shownOver);
}

TEST_F(TextInput, TheKeyboardIsShownOverTheFieldInViewCoordinates) {
    // The window is 540 x 960: a design point is 540/768 of a view point
    // across, 960/1024 down, and view coordinates count from the top.
    director().startTextInput(first.get(), {96, 512, 384, 64});
    ASSERT_TRUE(keyboard.shownOver);
    EXPECT_NEAR(keyboard.shownOver->minX(), 96 * 540.f / 768, 1e-3);
    // The field's top edge is at 512 + 64 = 576 from the bottom, so 448 from the top, which scales
    // to 420; its left edge, 96, becomes 67.5.
    EXPECT_NEAR(keyboard.shownOver->minY(), (1024 - 576) * 960.f / 1024, 1e-3);
    EXPECT_NEAR(keyboard.shownOver->size.width, 384 * 540.f / 768, 1e-3);
    EXPECT_NEAR(keyboard.shownOver->size.height, 64 * 960.f / 1024, 1e-3);
}

// Typing only reaches a field the player can see and touch: a holder
// that is taken away, or a screen while a fade runs, hears nothing; a
// holder that is gone gives the system's keyboard back with it.
TEST_F(TextInput, AHolderOffTheStageOrDuringAFadeHearsNoTyping) {
    struct Case {
        const char* how;
        std::function<void(Node* holder)> leave;
        // Only removing the listeners ends the input; in the other cases typing is silenced while
        // the hold and the keyboard remain.
        bool keyboardStays;
    };
    const Case cases[] = {
        {"its listeners removed (the node is gone)",
         [](Node* n) { Director::instance().eventDispatcher().removeListenersFor(n); }, false},
        {"taken off the stage", [](Node* n) { n->removeFromParent(); }, true},
        {"the dispatch disabled (a fade)",
         [](Node*) { Director::instance().eventDispatcher().setEnabled(false); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The framework has already run SetUp once, so each case tears that down first and builds
        // a new scene; the last one is left for the framework's own TearDown. The list is not
        // cleared in between, so anything heard in one case also fails the later ones.
        TearDown();
        SetUp();
        director().startTextInput(first.get(), {0, 0, 10, 10});
        // The fixture's own reference keeps the layer alive after it leaves its parent.
        c.leave(first.get());
        typeAll();
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(keyboard.shownOver.has_value(), c.keyboardStays);
        EXPECT_EQ(director().isTextInputOn(), c.keyboardStays);
    }
}

} // namespace
