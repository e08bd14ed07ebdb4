// The behaviour every Settings store shares, run against each of them.
#include "backends/xmlprefs/FileSettings.h"
#include "services/MemorySettings.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using stage::Settings;

// Typed GoogleTest cases run against two stores, one in memory and one in a file, and touch them
// only through the Settings interface. MemoryStore and FileStore are factories: the
// SettingsContract fixture holds one and calls its make() for a fresh store before each test.
// TYPED_TEST_SUITE compiles each test once per factory, so a store joins the contract by being
// added to Stores with a make() of the same shape.
struct MemoryStore {
    std::unique_ptr<Settings> make() { return std::make_unique<stage::MemorySettings>(); }
};

// Each test gets a folder of its own, removed afterwards.
struct FileStore {
    std::filesystem::path folder;
    FileStore() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
        // not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "settings-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~FileStore() { std::filesystem::remove_all(folder); }
    std::unique_ptr<Settings> make() {
        return std::make_unique<stage::FileSettings>(folder / "prefs.xml");
    }
};

template <typename Store> class SettingsContract : public ::testing::Test {
protected:
    Store store;
    // Must stay declared after `store`: members are built in order and destroyed in reverse, so
    // the folder exists before the file store opens and is removed only after that store has
    // closed.
    std::unique_ptr<Settings> settings = store.make();
};

using Stores = ::testing::Types<MemoryStore, FileStore>;
TYPED_TEST_SUITE(SettingsContract, Stores);

TYPED_TEST(SettingsContract, KeysNeverWrittenReadTheDefaultOrTheFallback) {
    Settings& s = *this->settings;
    EXPECT_FALSE(s.getBool("sound"));
    EXPECT_EQ(s.getInt("coins"), 0);
    EXPECT_EQ(s.getFloat("volume"), 0.0f);
    EXPECT_TRUE(s.getBool("sound", true));
    EXPECT_EQ(s.getInt("coins", 7), 7);
    EXPECT_EQ(s.getFloat("volume", 0.5f), 0.5f);
    EXPECT_TRUE(s.entries().empty());
}

TYPED_TEST(SettingsContract, ValuesReadBackExactly) {
    Settings& s = *this->settings;
    // Edge values for a store that keeps text: 1e-38f is below the smallest normal float, 3.4e38f
    // is just under the largest, and a third needs nine significant digits to come back equal.
    const std::vector<std::pair<std::string, Settings::Value>> cases = {
        {"on", true},        {"off", false},        {"zero", 0},      {"max", INT_MAX},
        {"min", INT_MIN},    {"volume", 0.89f},     {"tiny", 1e-38f}, {"huge", 3.4e38f},
        {"negative", -0.1f}, {"third", 1.0f / 3.0f}};
    // `&key = key` makes a real variable of the structured binding, which C++17 lambdas cannot
    // capture directly.
    for (const auto& [key, value] : cases)
        std::visit(
            [&, &key = key](auto v) {
                using T = decltype(v);
                if constexpr (std::is_same_v<T, bool>)
                    s.setBool(key, v);
                else if constexpr (std::is_same_v<T, int>)
                    s.setInt(key, v);
                else
                    s.setFloat(key, v);
            },
            value);
    s.flush();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        if (const bool* b = std::get_if<bool>(&value))
            EXPECT_EQ(s.getBool(key), *b);
        else if (const int* i = std::get_if<int>(&value))
            EXPECT_EQ(s.getInt(key), *i);
        else
            EXPECT_EQ(s.getFloat(key), std::get<float>(value));
    }
}

TYPED_TEST(SettingsContract, AValueOfAnotherTypeReadsAsAbsent) {
    Settings& s = *this->settings;
    s.setInt("music", 1);
    s.setBool("sound", true);
    s.setFloat("level", 2.0f);
    EXPECT_FALSE(s.getBool("music"));
    EXPECT_EQ(s.getFloat("music", -1.0f), -1.0f);
    EXPECT_EQ(s.getInt("sound", -1), -1);
    // 2.0f would convert to 2 without loss, yet the read still gives the default 0: types are
    // matched, not converted.
    EXPECT_EQ(s.getInt("level"), 0);
    EXPECT_FALSE(s.getBool("level"));
}

TYPED_TEST(SettingsContract, AWriteReplacesTheValueAndItsType) {
    Settings& s = *this->settings;
    s.setInt("tutorial", 3);
    s.setInt("tutorial", 4);
    EXPECT_EQ(s.getInt("tutorial"), 4);
    s.setBool("tutorial", true);
    EXPECT_TRUE(s.getBool("tutorial"));
    EXPECT_EQ(s.getInt("tutorial"), 0);
    // A store keeping one table per type would show two entries here.
    ASSERT_EQ(s.entries().size(), 1u);
}

TYPED_TEST(SettingsContract, EntriesAreTypedAndSortedByKey) {
    Settings& s = *this->settings;
    s.setFloat("volume", 0.5f);
    s.setBool("ads", false);
    s.setInt("coins", 12);
    s.flush();
    // Written as volume, ads, coins; read back as ads, coins, volume.
    const auto entries = s.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "ads");
    EXPECT_EQ(entries[0].value, Settings::Value(false));
    EXPECT_EQ(entries[1].key, "coins");
    EXPECT_EQ(entries[1].value, Settings::Value(12));
    EXPECT_EQ(entries[2].key, "volume");
    EXPECT_EQ(entries[2].value, Settings::Value(0.5f));
}

} // namespace
