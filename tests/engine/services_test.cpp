#include "core/Log.h"
#include "runtime/Director.h"
#include "scene/Canvas.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "services/Audio.h"
#include "services/MemorySettings.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "services/System.h"

#include <gtest/gtest.h>

using namespace stage;

// Until the platform installs its own, every service is there and does
// nothing, so no caller checks for one: pictures are missing (and named in
// the log), sound plays nothing but keeps its state, settings live in
// memory, URLs are neither opened nor recorded, text renders as nothing and
// canvases read back zeros. Taking a service away brings the do-nothing one
// back.
TEST(Services, DoNothingServicesServeUntilThePlatformInstallsItsOwn) {
    Director::reset();
    services() = Services{};
    std::vector<std::string> lines;
    const int listener = addLogListener([&](const std::string& l) { lines.push_back(l); });

    auto sprite = Sprite::create("nowhere.png");
    EXPECT_EQ(sprite->contentSize(), Size());
    EXPECT_EQ(lines, std::vector<std::string>{"missing image 'nowhere.png'"});

    const uint32_t id = services().audio->playEffect("tap.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_EQ(services().audio->state().effectsPlayed.back().file, "tap.mp3");

    services().settings->setInt("services-test", 3);
    EXPECT_EQ(services().settings->getInt("services-test"), 3);

    services().system->openURL("https://example.org/");
    EXPECT_TRUE(services().system->openedURLs().empty());

    EXPECT_EQ(Label::create("text", 20, Color4B{255, 255, 255, 255})->contentSize(), Size());

    auto canvas = Canvas::create(4, 4);
    canvas->clear(1, 1, 1, 1);
    EXPECT_EQ(canvas->pixelAt(2, 2), (Color4B{0, 0, 0, 0}));

    MemorySettings mine;
    services().settings = &mine;
    EXPECT_EQ(services().settings.get(), &mine);
    services().settings = nullptr;
    EXPECT_EQ(services().settings->getInt("services-test"), 3); // the do-nothing store again

    removeLogListener(listener);
    EXPECT_EQ(lines.size(), 1u);
    Director::reset();
}
