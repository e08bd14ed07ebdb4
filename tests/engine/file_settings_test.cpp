// The settings file: its layout, atomic saving, and what it does with files
// it did not write itself.
#include "SettingsFileTest.h"
#include "backends/xmlprefs/FileSettings.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace settings_test;
using stage::FileSettings;

// The inner scope destroys the first store before the second one opens the same path, so the
// values checked below can only have come from the file, not from memory.
TEST_F(FileSettingsTest, AllThreeTypesSurviveASaveAndAFreshStart) {
    {
        FileSettings s(file);
        s.setBool("sound", true);
        s.setBool("ads_removed", false);
        s.setInt("coins", -250);
        s.setInt("best", INT_MAX);
        s.setFloat("volume", 0.89f);
        // One third has no short decimal form. Saved with six digits it would read back as
        // 0.333333, a different float, and the exact comparison below would fail; the text must
        // carry enough digits to restore the same bits.
        s.setFloat("third", 1.0f / 3.0f);
        s.flush();
        EXPECT_FALSE(s.dirty());
    }
    FileSettings s(file);
    EXPECT_TRUE(s.getBool("sound"));
    // The default passed is the opposite of the stored value: were the entry lost, this would read
    // true. The plain getBool default is false and could not tell the two apart.
    EXPECT_FALSE(s.getBool("ads_removed", true));
    EXPECT_EQ(s.getInt("coins"), -250);
    EXPECT_EQ(s.getInt("best"), INT_MAX);
    EXPECT_EQ(s.getFloat("volume"), 0.89f);
    EXPECT_EQ(s.getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(s.getInt("never_written"), 0);
    EXPECT_FALSE(s.getBool("never_written"));
    EXPECT_EQ(s.getFloat("never_written"), 0.0f);
    // Six names were set; asking for "never_written" as three types has added no entry.
    EXPECT_EQ(s.entries().size(), 6u);
}

// Compares the whole file byte for byte. The setters run in the order sound, coins, volume, but
// the entries come out by name: coins, sound, volume. The float is written as 0.89, not as the
// longer decimal expansion of the nearest float.
TEST_F(FileSettingsTest, TheFileIsLaidOutAsAndroidSharedPreferences) {
    FileSettings s(file);
    s.setBool("sound", true);
    s.setInt("coins", 5);
    s.setFloat("volume", 0.89f);
    s.flush();
    EXPECT_EQ(readBytes(file), kHeader + "<map>\n"
                                         "    <int name=\"coins\" value=\"5\" />\n"
                                         "    <boolean name=\"sound\" value=\"true\" />\n"
                                         "    <float name=\"volume\" value=\"0.89\" />\n"
                                         "</map>\n");
}

// There is no flush here: the destructor at the end of the scope has to do the save, and the
// reopened store shows that it did.
TEST_F(FileSettingsTest, ValuesNotFlushedAreSavedWhenTheStoreCloses) {
    {
        FileSettings s(file);
        s.setInt("level", 3);
        EXPECT_TRUE(s.dirty());
    }
    EXPECT_EQ(FileSettings(file).getInt("level"), 3);
}

TEST_F(FileSettingsTest, AFlushStoppedBeforeTheRenameLeavesThePreviousFileWhole) {
    {
        FileSettings s(file);
        s.setInt("coins", 10);
        s.flush();
    }
    const std::string before = readBytes(file);
    // Declared outside the store's scope because the hook writes to it by reference, runs again
    // while the store closes, and the path is still needed after that.
    fs::path seenTemporary;
    {
        FileSettings s(file);
        s.setInt("coins", 99);
        s.setBool("sound", true);
        // The hook runs once the temporary file is written and before it is renamed over the
        // settings file. Returning false abandons the save at that point.
        s.setBeforeRename([&](const fs::path& temporary) {
            seenTemporary = temporary;
            return false; // the crash
        });
        s.flush();
        // The temporary has to sit beside the real file: a rename replaces its target in one step
        // only within a single file system.
        EXPECT_EQ(seenTemporary.parent_path(), folder);
        // rfind with position 0 can match only at the start, so this is a prefix test; whatever
        // follows "tmp-" is left open.
        EXPECT_EQ(seenTemporary.filename().string().rfind("shaadi.xml.tmp-", 0), 0u);
        // A save that did not reach the rename must not count as done, or the pending values would
        // be forgotten and closing would not try again.
        EXPECT_TRUE(s.dirty());
        EXPECT_EQ(readBytes(file), before);
        // Finding the new value in the temporary shows that the stop came after the write, so the
        // unchanged settings file is not just the result of a save that never began.
        EXPECT_NE(readBytes(seenTemporary).find("99"), std::string::npos);
    } // closing flushes again and stops at the same seam

    LogCapture log;
    FileSettings next(file);
    // The next start reads the last completed save (10), ignoring the 99 in the abandoned
    // temporary. By the end of its own flush the leftover has been removed and logged.
    EXPECT_EQ(next.getInt("coins"), 10);
    EXPECT_FALSE(next.getBool("sound"));
    next.setInt("coins", 11);
    next.flush();
    EXPECT_TRUE(log.contains("left by an interrupted save")) << log.all();
    EXPECT_FALSE(fs::exists(seenTemporary));
    EXPECT_EQ(FileSettings(file).getInt("coins"), 11);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before the comparison.
    // The lock file is expected to stay beside the settings.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shaadi.xml", "shaadi.xml.lock"}));
}

TEST_F(FileSettingsTest, AFileThatCannotBeParsedIsKeptAsideAndTheStoreStartsEmpty) {
    // The last three parse at least in part, yet are refused as a whole: a root other than map, or
    // anything after the map closes, condemns the file even though coins could be read from it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cut short", kHeader + "<map>\n    <int name=\"coins\" value="},
        {"not xml", "coins=5\n"},
        {"empty", ""},
        {"another root", kHeader + "<settings><int name=\"coins\" value=\"5\" /></settings>"},
        {"a second root", kHeader + "<map><int name=\"coins\" value=\"5\" /></map>\n<map />\n"},
        {"text after the map", kHeader + "<map><int name=\"coins\" value=\"5\" /></map>coins\n"},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Clears the copy kept by the previous case; otherwise the checks below could be met by an
        // old file.
        fs::remove(folder / "shaadi.xml.corrupt");
        writeBytes(file, bytes);
        LogCapture log;
        {
            FileSettings s(file);
            EXPECT_TRUE(s.entries().empty());
            EXPECT_EQ(s.getInt("coins"), 0);
            EXPECT_EQ(s.corruptPath(), folder / "shaadi.xml.corrupt");
            // Opening alone has moved the bad file away; nothing has been set or saved yet.
            EXPECT_FALSE(fs::exists(file));
            EXPECT_EQ(readBytes(s.corruptPath()), bytes);
            EXPECT_TRUE(log.contains("shaadi.xml.corrupt"));
            s.setInt("coins", 1);
        }
        EXPECT_EQ(FileSettings(file).getInt("coins"), 1);
        // Neither the save on closing nor the reopening has touched the kept copy.
        EXPECT_EQ(readBytes(folder / "shaadi.xml.corrupt"), bytes);
    }
}

// A NUL or a lone surrogate (as a lenient writer encodes it) is a bad byte
// like any other: it is dropped, and the rest of the file is read.
TEST_F(FileSettingsTest, ANulOrALoneSurrogateDropsOnlyItself) {
    // The explicit lengths keep the NULs, at which a plain C string would end. The three-byte
    // sequences are the surrogates U+D800 and U+DC00 put into UTF-8 form; the last case is NUL,
    // surrogate, NUL: 1 + 3 + 1 = 5 bytes.
    const std::string bad[] = {std::string("\0", 1), "\xed\xa0\x80",
                               std::string("\0\xed\xb0\x80\0", 5)};
    for (const std::string& bytes : bad) {
        // The bad bytes split a name in two, with one entry before them and one after, so both
        // sides of the damage are checked.
        writeBytes(file, kHeader +
                             "<map>\n    <boolean name=\"isVideoAdShow8\" value=\"true\" />\n"
                             "    <string name=\"player\">As" +
                             bytes +
                             "ha</string>\n    <int name=\"coins\" value=\"3\" />\n</map>\n");
        LogCapture log;
        {
            FileSettings s(file);
            EXPECT_TRUE(s.getBool("isVideoAdShow8"));
            EXPECT_EQ(s.getInt("coins"), 3);
            // A change is needed for closing to rewrite the file; the rewritten text must then
            // hold "Asha" joined up.
            s.setInt("coins", 4);
        }
        EXPECT_FALSE(fs::exists(folder / "shaadi.xml.corrupt")) << log.all();
        const std::string written = readBytes(file);
        EXPECT_NE(written.find("<string name=\"player\">Asha</string>"), std::string::npos)
            << written;
        EXPECT_EQ(FileSettings(file).getInt("coins"), 4);
    }
}

TEST_F(FileSettingsTest, AWrongTypedOrUnreadableValueReadsAsAbsent) {
    writeBytes(file, kHeader + "<map>\n"
                               "    <int name=\"music\" value=\"1\" />\n"
                               "    <boolean name=\"sound\" value=\"yes\" />\n"
                               "    <int name=\"coins\" value=\"lots\" />\n"
                               "    <float name=\"volume\" />\n"
                               "</map>\n");
    LogCapture log;
    FileSettings s(file);
    // Types are not converted: an int of 1 is neither true nor 1.0f, though getInt still reads it.
    EXPECT_FALSE(s.getBool("music"));
    EXPECT_EQ(s.getFloat("music"), 0.0f);
    EXPECT_EQ(s.getInt("music"), 1);
    EXPECT_TRUE(s.getBool("sound", true));
    EXPECT_EQ(s.getInt("coins", -1), -1);
    EXPECT_EQ(s.getFloat("volume", 0.5f), 0.5f);
    EXPECT_TRUE(log.contains("coins"));
    // Only "music" counts as an entry; the three elements without a usable value are left out.
    EXPECT_EQ(s.entries().size(), 1u);
}

// Each element's own text, to compare entries whatever the indentation.
std::vector<std::string> elementsOf(const std::string& xml) {
    pugi::xml_document document;
    // By default pugixml drops text made only of whitespace. The extra flag keeps it where it is
    // an element's sole child, so a string of three blanks survives while the indentation between
    // entries is still ignored.
    EXPECT_TRUE(
        document.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
    std::vector<std::string> out;
    for (const pugi::xml_node& node : document.child("map").children()) {
        std::ostringstream text;
        node.print(text, "", pugi::format_raw);
        out.push_back(text.str());
    }
    return out;
}

TEST_F(FileSettingsTest, EntriesOfOtherTypesSurviveARewrite) {
    // The last element has a known type but an unreadable value; it must be carried through like
    // the types the store has no getter for.
    const std::string kept[] = {
        "<string name=\"player\">Asha &amp; Meera</string>",
        "<string name=\"blank\">   </string>",
        "<long name=\"installed\" value=\"1700000000000\" />",
        "<set name=\"dresses\"><string>lehenga</string><string>saree</string></set>",
        "<int name=\"coins\" value=\"lots\" />",
    };
    std::string original = kHeader + "<map>\n";
    for (const auto& element : kept)
        original += "    " + element + "\n";
    writeBytes(file, original + "</map>\n");
    // Both sides of the comparison go through the same parser and printer, so differences in
    // spacing inside a tag do not matter. The order of the entries is not checked either.
    const std::vector<std::string> expected = elementsOf(readBytes(file));
    {
        FileSettings s(file);
        s.setBool("sound", true);
        s.flush();
    }
    const std::vector<std::string> rewritten = elementsOf(readBytes(file));
    for (const auto& element : expected)
        EXPECT_NE(std::find(rewritten.begin(), rewritten.end(), element), rewritten.end())
            << element;
    EXPECT_TRUE(FileSettings(file).getBool("sound"));
    EXPECT_EQ(readBytes(file).rfind(kHeader, 0), 0u);
}

TEST_F(FileSettingsTest, WritingAKeyHeldByAnotherTypeReplacesIt) {
    writeBytes(file, kHeader + "<map>\n    <string name=\"coins\">many</string>\n</map>\n");
    {
        FileSettings s(file);
        s.setInt("coins", 3);
    }
    const std::string bytes = readBytes(file);
    // The old string has to go. Left beside the new int, it would give one name two entries.
    EXPECT_EQ(bytes.find("many"), std::string::npos);
    EXPECT_EQ(FileSettings(file).getInt("coins"), 3);
}

// A name held by two entries, of two types or one, is read as Android reads
// the file (the last one wins) and written back once.
TEST_F(FileSettingsTest, ANameStoredTwiceIsWrittenBackOnce) {
    // When the last entry is not an int, getInt gives its default of 0 instead of falling back to
    // the earlier 5. The text in `stays` is matched exactly: the long is expected without the
    // space before its slash that the int and boolean have.
    const struct {
        std::string entries;
        int coins;         // what getInt reads
        const char* stays; // the one entry written back for "coins"
    } cases[] = {
        {"<int name=\"coins\" value=\"5\" /><string name=\"coins\">many</string>", 0,
         "<string name=\"coins\">many</string>"},
        {"<string name=\"coins\">many</string><int name=\"coins\" value=\"5\" />", 5,
         "<int name=\"coins\" value=\"5\" />"},
        {"<int name=\"coins\" value=\"5\" /><boolean name=\"coins\" value=\"true\" />", 0,
         "<boolean name=\"coins\" value=\"true\" />"},
        {"<string name=\"coins\">a</string>\n<long name=\"coins\" value=\"7\" />", 0,
         "<long name=\"coins\" value=\"7\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        writeBytes(file, kHeader + "<map>\n" + c.entries + "\n</map>\n");
        {
            FileSettings s(file);
            EXPECT_EQ(s.getInt("coins"), c.coins);
            // Setting an unrelated name forces a rewrite without touching "coins", so the
            // duplicate must be resolved by loading and saving alone.
            s.setBool("sound", true);
        }
        const std::string written = readBytes(file);
        size_t times = 0;
        for (size_t at = written.find("name=\"coins\""); at != std::string::npos;
             at = written.find("name=\"coins\"", at + 1))
            ++times;
        EXPECT_EQ(times, 1u) << written;
        EXPECT_NE(written.find(c.stays), std::string::npos) << written;
        EXPECT_EQ(FileSettings(file).getInt("coins"), c.coins);
    }
}

TEST_F(FileSettingsTest, ASaveIntoAMissingFolderCreatesIt) {
    // Neither "a" nor "b" is made here, so the save has to create both levels.
    const fs::path nested = folder / "a" / "b" / "prefs.xml";
    {
        FileSettings s(nested);
        s.setFloat("volume", 0.25f);
    }
    EXPECT_EQ(FileSettings(nested).getFloat("volume"), 0.25f);
}

} // namespace
