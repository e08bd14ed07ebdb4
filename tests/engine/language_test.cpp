// The language's own pictures found before the default ones, a missing one
// falling back with a line in the log, and the locale's language.
#include "core/Log.h"
#include "services/AssetFolders.h"
#include "services/Language.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using stage::AssetFolders;
using stage::Language;

// Makes the parent folders first, so a path such as hi/logo.png can be written before hi exists.
// The default text is only a filler: these tests compare paths and never decode a picture.
void touch(const fs::path& file, const std::string& text = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class LanguageFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so it needs a string it may change.
        // Each test gets a fresh folder of its own.
        std::string pattern = (fs::temp_directory_path() / "language-XXXXXX").string();
        root = mkdtemp(pattern.data());
        touch(root / "logo.png");
        touch(root / "banner.png");
        touch(root / "petal.png");
        touch(root / "hi" / "logo.png");
        // banner.png is drawn in Hindi too, but its file went missing
        touch(root / "hi" / "index.txt", "logo.png\nbanner.png\n");
        // The listener holds this fixture's address, which is why TearDown takes it off before the
        // fixture is destroyed.
        listener = stage::addLogListener([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        stage::removeLogListener(listener);
        // The language is shared by the whole process; left at "hi" it would change the tests that
        // run after.
        Language::set(Language::kDefault);
        fs::remove_all(root);
    }

    fs::path root;
    std::vector<std::string> log;
    int listener = 0;
};

TEST_F(LanguageFolders, TheLanguagesPictureComesFirstAndAMissingOneFallsBackWithALogLine) {
    Language::set("hi");
    const AssetFolders folders({root});
    EXPECT_EQ(folders.find("logo.png"), root / "hi" / "logo.png");
    EXPECT_EQ(folders.find("petal.png"), root / "petal.png"); // no words: not listed
    EXPECT_TRUE(log.empty());
    // The index lists banner.png but the hi folder lacks it, so the root's file is returned and
    // one line logged. The second lookup gives the same path and must leave the log at one line.
    EXPECT_EQ(folders.find("banner.png"), root / "banner.png");
    EXPECT_EQ(folders.find("banner.png"), root / "banner.png");
    ASSERT_EQ(log.size(), 1u) << "a fallback is told once";
    EXPECT_EQ(log[0], "missing image 'hi/banner.png', the default language's is shown");
}

TEST_F(LanguageFolders, TheDefaultLanguageNeverLooksInALanguageFolder) {
    const AssetFolders folders({root});
    // A Hindi logo.png does exist, so getting the root's path shows that the hi folder was passed
    // over.
    EXPECT_EQ(folders.find("logo.png"), root / "logo.png");
    EXPECT_EQ(folders.find("banner.png"), root / "banner.png");
    Language::set("ta"); // a language with no folder at all
    EXPECT_EQ(folders.find("logo.png"), root / "logo.png");
    EXPECT_TRUE(log.empty());
}

TEST_F(LanguageFolders, WordsComeWholeWithTheirNumbersOrItemByItemElseStayAsTheyAre) {
    // Columns are split by tabs: English, then Hindi. The third column on the "Done" row must not
    // turn up in the result.
    touch(root / "hi" / "words.tsv", "# english\thindi\nDone\tहो गया\tthe corner\n"
                                     "Please wait {n} s\t{n} सेकंड रुको\none\tएक\ntwo\tदो\n");
    Language::setWordsFolders(AssetFolders({root}));
    EXPECT_EQ(Language::words("Done"), "Done") << "English is the default";
    Language::set("hi");
    struct Case {
        const char *text, *expected;
    };
    // The number 12 matches {n} and is carried into the Hindi. "one, two, one" has no row of its
    // own, so its items are looked up one by one; "one, three" stays wholly English because
    // "three" has no row, never half translated.
    for (const Case& c : {Case{"Done", "हो गया"}, Case{"Please wait 12 s", "12 सेकंड रुको"},
                          Case{"one, two, one", "एक, दो, एक"}, Case{"one, three", "one, three"},
                          Case{"Not in the table", "Not in the table"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Language::words(c.text), c.expected);
    }
    Language::set("ta"); // no table at all
    EXPECT_EQ(Language::words("Done"), "Done");
    // The words' folders outlive the fixture, so they are emptied before the folder on disk is
    // removed.
    Language::setWordsFolders(AssetFolders());
}

TEST(LanguageOfLocale, TheFirstSetVariableNamesTheLanguage) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *expected;
    };
    // The order is lcAll, lcMessages, lang, and an empty string counts as unset: "", "", "hi"
    // gives "hi". C and POSIX name no language and give an empty result.
    const std::vector<Case> cases = {
        {nullptr, nullptr, "hi_IN.UTF-8", "hi"}, {nullptr, "hi_IN", "en_GB.UTF-8", "hi"},
        {"en_US.UTF-8", "hi_IN", "hi_IN", "en"}, {"", "", "hi", "hi"},
        {nullptr, nullptr, "C.UTF-8", ""},       {nullptr, nullptr, "POSIX", ""},
        {nullptr, nullptr, nullptr, ""},         {nullptr, nullptr, "HI_in", "hi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang ? c.lang : "(null)"));
        EXPECT_EQ(stage::languageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(LanguageOfTag, TheTagsLanguagePartInLowerCase) {
    struct Case {
        const char *tag, *expected;
    };
    // What stands before the first dash is kept, so zh-Hant-TW gives "zh" and -IN, with nothing
    // before it, gives an empty string.
    for (const Case& c : {Case{"hi-IN", "hi"}, Case{"hi", "hi"}, Case{"EN-gb", "en"},
                          Case{"zh-Hant-TW", "zh"}, Case{"", ""}, Case{"-IN", ""}}) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(stage::languageOfTag(c.tag), c.expected);
    }
}

} // namespace
