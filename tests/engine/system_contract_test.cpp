// The behaviour every System shares: URLs are recorded in order. The SDL
// one is made with real opening off, as every test and headless run is.
#include "backends/headless/RecordingSystem.h"
#include "backends/sdl/SdlSystem.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct Recording {
    std::unique_ptr<stage::System> make() { return std::make_unique<stage::RecordingSystem>(); }
};

struct Sdl {
    std::unique_ptr<stage::System> make() {
        return std::make_unique<stage::SdlSystem>(/*openForReal=*/false);
    }
};

template <typename Kind> class SystemContract : public ::testing::Test {
protected:
    Kind kind;
    std::unique_ptr<stage::System> system = kind.make();
};

using Kinds = ::testing::Types<Recording, Sdl>;
TYPED_TEST_SUITE(SystemContract, Kinds);

TYPED_TEST(SystemContract, EveryOpenedUrlIsRecordedInOrder) {
    EXPECT_TRUE(this->system->openedURLs().empty());
    this->system->openURL("https://example.com/more-games");
    this->system->openURL("https://example.com/rate");
    this->system->openURL("https://example.com/more-games");
    EXPECT_EQ(
        this->system->openedURLs(),
        (std::vector<std::string>{"https://example.com/more-games", "https://example.com/rate",
                                  "https://example.com/more-games"}));
}

} // namespace
