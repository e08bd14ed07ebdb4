// The settings file against what an unlucky player's machine can put at its
// path: a file the game may not read, a folder, a FIFO, a device, a file of
// absurd size or depth, bytes a strict parser refuses. The player's unlocks
// survive all of it, and what the game writes is XML that Android can read.
#include "SettingsFileTest.h"
#include "backends/xmlprefs/FileSettings.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <grp.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace settings_test;
using stage::FileSettings;

// `finished` is false only when the deadline ran out and the child was killed. A pipe that cannot
// be made still counts as finished, with its reason in `failure`, so a test has to check both
// fields.
struct ChildOutcome {
    bool finished = false;
    std::string failure; // empty: the body passed
};

// Runs `body` in a child process, so that a hang or a runaway read cannot
// take the test run with it; with `unprivileged`, a test run as root runs it
// as nobody, for whom file permissions hold. The body returns its failure.
ChildOutcome inChild(const std::function<std::string()>& body, bool unprivileged,
                     int seconds = 20) {
    int channel[2];
    if (::pipe(channel) != 0)
        return {true, "no pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::string failure;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. A test run by an ordinary user skips all this, as file permissions already hold
        // for it.
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            failure = "cannot become nobody";
        if (failure.empty())
            failure = body();
        // The exit code backs up the text: 0 for a pass, 1 for a failure sent through the pipe, 2
        // when even the sending failed. `_exit` keeps the child from running the exit handlers and
        // flushing the stdio buffers it copied from the test program.
        if (!failure.empty() && ::write(channel[1], failure.data(), failure.size()) < 0)
            ::_exit(2);
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can watch the clock;
    // a plain waitpid would hang along with the child.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // SIGKILL cannot be caught or ignored, so the blocking waitpid after it returns soon and
        // leaves no zombie. This path returns early and therefore closes the pipe itself.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ::close(channel[0]);
            return {false, "still running after " + std::to_string(seconds) + " s"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.finished = true;
    char buffer[4096];
    // The loop ends at end of file, which comes only because the parent closed its own writing end
    // right after the fork; with that end open, read would wait forever.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.failure.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    // A crash is added to whatever text arrived. A nonzero exit is named only when there is no
    // text, so exit code 2 shows up as "exit 2" while code 1 leaves the body's own words alone.
    if (!WIFEXITED(status))
        outcome.failure += " (the child died of signal " + std::to_string(WTERMSIG(status)) + ")";
    else if (WEXITSTATUS(status) != 0 && outcome.failure.empty())
        outcome.failure = "exit " + std::to_string(WEXITSTATUS(status));
    return outcome;
}

// Sorted, because a directory iterator gives names in no particular order and the tests compare
// the whole list. A stray lock, temporary or set-aside file therefore fails them too.
std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Opens the store, writes to it and closes it (which flushes); the failure
// is what the log did not say.
std::string openWriteAndClose(const fs::path& file, const std::string& says) {
    // Declared outside the inner block so that it outlives the store and also catches what is
    // logged while the store closes.
    LogCapture log;
    {
        FileSettings s(file);
        if (!s.entries().empty())
            return "the store is not empty";
        // The opposite of what kUnlocked holds: should this write reach the disk, the player's
        // unlock would be lost and the callers would see the file changed.
        s.setBool("isVideoAdShow8", false);
        s.setInt("coins", 3);
        s.flush();
    }
    // Once, although there are two changes, a flush and a close: the player is told that nothing
    // is saved, but not again at each attempt.
    if (log.count(says) != 1 || log.count("nothing is saved this session") != 1)
        return "the log does not say '" + says + "' once:\n" + log.all();
    return "";
}

const std::string kUnlocked =
    kHeader + "<map>\n    <boolean name=\"isVideoAdShow8\" value=\"true\" />\n</map>\n";

TEST_F(FileSettingsTest, AFileThatCannotBeReadIsLeftAsItIsAndNothingIsSavedThisSession) {
    writeBytes(file, kUnlocked);
    fs::permissions(file, fs::perms::none);
    fs::permissions(folder, fs::perms::all); // a save could replace the file
    // Run as nobody, since root reads a file whatever its permissions say and the case would not
    // arise.
    const ChildOutcome r =
        inChild([&] { return openWriteAndClose(file, "(Permission denied)"); }, true);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.failure, "");
    // Gives the parent its access back, without which an ordinary user could not read the file for
    // the checks that follow.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(file), kUnlocked);
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"shaadi.xml"});
    EXPECT_TRUE(FileSettings(file).getBool("isVideoAdShow8"));
}

TEST_F(FileSettingsTest, SpecialFilesAtThePathAreNeitherReadNorReplaced) {
    // `make` puts the thing at the settings path, and `says` is the part of the log line that must
    // name the reason for refusing it.
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); },
         "is a folder, not a settings file"},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); },
         "is not a regular file (a FIFO)"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file (a character device)"},
        {"a file of 65 MB",
         [](const fs::path& p) {
             // A good file stretched with zeros to 68,157,441 bytes, above the limit of
             // 67,108,864. Its start stays readable, which lets the test see below that the unlock
             // is still in place.
             writeBytes(p, kUnlocked);
             fs::resize_file(p, (65u << 20) + 1);
         },
         "is larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.make(file);
        // symlink_status looks at the link itself and not at its target, so a link replaced by a
        // regular file would show as a change of type.
        const auto type = fs::symlink_status(file).type();
        // A child is needed here because opening a FIFO for reading can wait for a writer without
        // end, and /dev/zero never runs out of bytes.
        const ChildOutcome r = inChild([&] { return openWriteAndClose(file, c.says); }, false);
        EXPECT_TRUE(r.finished) << r.failure;
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"shaadi.xml"});
        // Only the oversized file has bytes to compare; reading the FIFO or the device here would
        // hang the test itself.
        if (type == fs::file_type::regular) {
            EXPECT_EQ(readBytes(file).substr(0, kUnlocked.size()), kUnlocked);
        }
        // Frees the path for the next case. It takes a folder with its contents, but of a link
        // only the link, not /dev/zero.
        fs::remove_all(file);
    }
}

// A kept <set> nested `depth` levels deep (an unknown entry the game keeps).
std::string nestedSet(size_t depth) {
    // The named outer set comes on top of `depth`: nestedSet(1) is `<set
    // name="deep"><set><string>core</string></set></set>`.
    std::string text = "<set name=\"deep\">";
    for (size_t i = 0; i < depth; ++i)
        text += "<set>";
    text += "<string>core</string>";
    for (size_t i = 0; i < depth; ++i)
        text += "</set>";
    return text + "</set>";
}

TEST_F(FileSettingsTest, DeeplyNestedKeptEntriesAreWrittenBackAtTheirOwnSize) {
    // The depth catches two things: code that recurses per level and runs out of stack, and
    // indentation that grows with the level. At four spaces a level, the 100,000 opening tags
    // alone would take about 20 GB.
    for (size_t depth : {2000u, 100000u}) {
        SCOPED_TRACE(depth);
        const std::string original = kHeader + "<map>\n    " + nestedSet(depth) +
                                     "\n    <string name=\"player\">Asha</string>\n</map>\n";
        writeBytes(file, original);
        {
            FileSettings s(file);
            s.setBool("sound", true);
        }
        const std::string once = readBytes(file);
        // The one new entry, `    <boolean name="sound" value="true" />`, and no more.
        EXPECT_LE(once.size(), original.size() + 42);
        // Searching for the whole nested text shows that not even white space was added between
        // its levels.
        EXPECT_NE(once.find(nestedSet(depth)), std::string::npos);
        EXPECT_NE(once.find("<string name=\"player\">Asha</string>"), std::string::npos);
        {
            FileSettings s(file);
            s.setBool("sound", false);
        }
        EXPECT_EQ(readBytes(file).size(), once.size() + 1); // "false" for "true"
    }
}

// The entries of a file as FileSettings writes it (one a line, indented by
// four spaces), exactly as they stand.
std::vector<std::string> writtenEntries(const std::string& xml) {
    // `rfind(..., 0) == 0` asks whether the line starts with the prefix. The header and the map
    // tags have no indent and drop out, and so does a line indented deeper, whose fifth character
    // is a space.
    std::vector<std::string> out;
    std::istringstream lines(xml);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("    <", 0) == 0)
            out.push_back(line.substr(4));
    return out;
}

TEST_F(FileSettingsTest, WhatIsWrittenIsXmlThatAStrictParserAccepts) {
    // What a lenient reader takes in but XML 1.0 forbids, each in an entry
    // the game keeps; the second part is what the entry is written back as.
    struct Case {
        std::string read, written;
    };
    // The bytes ff and fe occur nowhere in UTF-8, ed a0 80 encodes a surrogate and c0 af is an
    // overlong slash. Bad characters vanish from text and attribute values, the first of two equal
    // attributes wins, and an element with such bytes in its tag goes as a whole. The literal is
    // split after \x02 because the c would otherwise count as a further hex digit.
    const Case cases[] = {
        {"<string name=\"utf8\">ok\xff\xfe!</string>", "<string name=\"utf8\">ok!</string>"},
        {"<string name=\"surrogate\">\xed\xa0\x80x\xc0\xaf</string>",
         "<string name=\"surrogate\">x</string>"},
        {"<string name=\"controls\">a&#1;b\x02"
         "c&#xFFFE;</string>",
         "<string name=\"controls\">abc</string>"},
        {"<string name=\"end\">a]]>b</string>", "<string name=\"end\">a]]&gt;b</string>"},
        {"<long name=\"twice\" value=\"1\" value=\"2\" />", "<long name=\"twice\" value=\"1\"/>"},
        {"<string name='say \"hi\"'>x</string>", "<string name='say \"hi\"'>x</string>"},
        {"<string name=\"attr\x01\" note=\"x&#27;y\">z</string>",
         "<string name=\"attr\" note=\"xy\">z</string>"},
        {"<\xc3\xbcnknown name=\"x\" />", ""},
        {"<set name=\"names\"><string\xff>a</string\xff><string>b</string></set>",
         "<set name=\"names\"><string>b</string></set>"},
    };
    std::string original = kHeader + "<map>\n";
    for (const Case& c : cases)
        original += "    " + c.read + "\n";
    writeBytes(file, original + "</map>\n");
    LogCapture log;
    {
        FileSettings s(file);
        // A key set by the game is cleaned in the same way as one read from a file. The split
        // after \xff keeps the b of "bad" out of the escape.
        s.setBool("key\x01with\xff"
                  "bad bytes",
                  true);
    }
    const std::string written = readBytes(file);
    EXPECT_EQ(strictXmlError(written), "") << written;
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (!c.written.empty())
            expected.push_back(c.written);
    const std::vector<std::string> kept = writtenEntries(written);
    // Guards front() and begin() + 1 below, which need at least one entry.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), "<boolean name=\"keywithbad bytes\" value=\"true\" />");
    // The new typed entry comes first, and the kept ones follow in the order they were read.
    EXPECT_EQ(std::vector<std::string>(kept.begin() + 1, kept.end()), expected);
    // Each name that lost characters is reported once. "end" is not listed, since escaping its
    // text loses nothing.
    for (const char* name : {"utf8", "surrogate", "controls", "attr", "keywithbad bytes"})
        EXPECT_EQ(log.count(std::string("\"") + name + "\""), 1u) << name << "\n" << log.all();
    EXPECT_TRUE(log.contains("twice")) << log.all();
    EXPECT_TRUE(log.contains("names")) << log.all();
    // The search leaves out the first letter, so it holds however the log shows those two bytes.
    EXPECT_TRUE(log.contains("nknown")) << log.all();
}

TEST_F(FileSettingsTest, WhateverALenientParserTakesInIsWrittenBackAsStrictXml) {
    const std::string base =
        kHeader + "<map>\n    <int name=\"coins\" value=\"5\" />\n    <string name=\"player\" "
                  "note='a'>Asha &amp; Meera</string>\n    <set name=\"dresses\"><string>lehenga"
                  "</string><string>saree</string></set>\n    <long name=\"t\" value=\"17\" />\n"
                  "</map>\n";
    const std::vector<std::string> pieces = {
        "&#1;", "&#xD800;", "&#x10FFFF;", "&#0;",      "]]>",  "<",    "&",           "\"",
        "'",    "<x>",      "</x>",       "<![CDATA[", "\r",   "\xc3", "\xed\xa0",    "\xff",
        "\t",   "\x7f",     "&#9;",       "&lt;",      "<y/>", "\x01", "\xef\xbf\xbe"};
    // The fixed seed gives the same 400 files on every run, so a failure can be repeated.
    std::mt19937 rng(2024);
    int written = 0;
    for (int trial = 0; trial < 400; ++trial) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Keeps each insertion inside the map: 13 is the 6 characters of the opening tag's
            // line plus the 7 of the closing one. The position runs from just after `<map>` and
            // its line break up to size - 8, just before the line break ahead of `</map>`. The
            // size is taken afresh for each edit, as the text grows.
            const size_t at = kHeader.size() + 6 + rng() % (text.size() - kHeader.size() - 13);
            const std::string piece = rng() % 3 == 0
                                          ? std::string(1, static_cast<char>(rng() % 256))
                                          : pieces[rng() % pieces.size()];
            text.insert(at, piece);
        }
        // Must go before each trial, because its presence afterwards is the sign that this trial's
        // text could not be read.
        fs::remove(folder / "shaadi.xml.corrupt");
        writeBytes(file, text);
        {
            LogCapture quiet;
            FileSettings s(file);
            s.setInt("trial", trial);
        }
        const std::string result = readBytes(file);
        ASSERT_EQ(strictXmlError(result), "") << "from:\n" << text << "\nwritten:\n" << result;
        // Holds in both outcomes, whether the damaged file was read or set aside: the new value is
        // saved either way.
        EXPECT_EQ(FileSettings(file).getInt("trial"), trial);
        // Counts the trials whose text was taken in rather than set aside; more than 40 of the 400
        // are required.
        written += fs::exists(folder / "shaadi.xml.corrupt") ? 0 : 1;
    }
    // A good share of the damaged files are still read, so the check is not idle.
    EXPECT_GT(written, 40);
}

TEST_F(FileSettingsTest, ATemporaryOrCorruptNameTakenByAFolderStopsNeitherSavingNorKeepingAside) {
    // The folder has something in it, so a plain remove cannot clear it out of the way; the save
    // has to manage without that name.
    fs::create_directories(folder / "shaadi.xml.tmp" / "inside");
    {
        FileSettings s(file);
        s.setInt("coins", 4);
        s.flush();
        EXPECT_FALSE(s.dirty());
    }
    EXPECT_EQ(FileSettings(file).getInt("coins"), 4);
    EXPECT_TRUE(fs::is_directory(folder / "shaadi.xml.tmp" / "inside"));
    EXPECT_EQ(folderEntries(folder),
              (std::vector<std::string>{"shaadi.xml", "shaadi.xml.lock", "shaadi.xml.tmp"}));

    fs::create_directories(folder / "shaadi.xml.corrupt" / "inside");
    // Not XML at all, so the store starts empty and has to put these bytes aside under some name
    // other than the one taken.
    writeBytes(file, "coins=5\n");
    LogCapture log;
    {
        FileSettings s(file);
        EXPECT_TRUE(s.entries().empty());
        s.setInt("coins", 6);
    }
    EXPECT_EQ(FileSettings(file).getInt("coins"), 6);
    EXPECT_TRUE(fs::is_directory(folder / "shaadi.xml.corrupt" / "inside"));
    std::vector<fs::path> keptAside;
    // Found by content, because the name actually chosen is up to the store; the checks below ask
    // only that it begin as usual and that the log give it in full.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && readBytes(entry.path()) == "coins=5\n")
            keptAside.push_back(entry.path());
    ASSERT_EQ(keptAside.size(), 1u);
    EXPECT_EQ(keptAside[0].filename().string().rfind("shaadi.xml.corrupt", 0), 0u);
    EXPECT_TRUE(log.contains("kept as '" + keptAside[0].string() + "'")) << log.all();
}

// A file of about `bytes` bytes: the one typed entry "AdScaleRatio", then
// kept <string> entries of up to `textSize` characters, each after `layout`.
std::string fileOfKeptEntries(size_t bytes, size_t textSize, const std::string& layout) {
    std::string text = kHeader + "<map>\n    <float name=\"AdScaleRatio\" value=\"1.00\" />";
    const std::string end = "\n</map>\n";
    for (int i = 0;; ++i) {
        const std::string open = layout + "<string name=\"k" + std::to_string(i) + "\">";
        // The size the file would have with this entry still empty. The text then gets what is
        // left, at most `textSize`: with 50 bytes to go and a `textSize` of 90 it is 50 characters
        // long, and the file comes to exactly `bytes`. It is never larger.
        const size_t used = text.size() + open.size() + 9 + end.size(); // 9: </string>
        if (used >= bytes)
            break;
        text += open + std::string(std::min(textSize, bytes - used), 'x') + "</string>";
    }
    return text + end;
}

TEST_F(FileSettingsTest, KeptEntriesAreWrittenBackNoLargerThanTheyWereRead) {
    const struct {
        const char* label;
        std::string layout;
    } layouts[] = {{"one a line", "\n    "},
                   {"back to back", ""},
                   {"tabs", "\n\t"},
                   {"CR LF", "\r\n  "},
                   {"a blank line between", "\n\n"}};
    for (const auto& [label, layout] : layouts) {
        SCOPED_TRACE(label);
        std::string original = fileOfKeptEntries(20000, 90, layout);
        // 8 is the length of the ending, a line break, `</map>` and another line break, so these
        // entries land inside the map. They are ones that grow easily: each of the three double
        // quotes in the value would take 5 more bytes as `&quot;`, and `<a/>` grows if written any
        // longer.
        original.insert(original.size() - 8, layout + "<set name=\"empty\"><a/><b/></set>" +
                                                 layout + "<long name=\"t\" value='\"x\"\"'/>");
        writeBytes(file, original);
        // The value changes on each pass, and the size is compared with the original every time,
        // so growth that builds up from save to save would show as well.
        for (float ratio : {0.89f, 1.0f, 0.89f}) { // the same length as "1.00" or shorter
            {
                FileSettings s(file);
                s.setFloat("AdScaleRatio", ratio);
            }
            const std::string written = readBytes(file);
            EXPECT_LE(written.size(), original.size());
            EXPECT_EQ(strictXmlError(written), "");
            EXPECT_NE(written.find(layout + "<string name=\"k3\">"), std::string::npos);
            EXPECT_EQ(FileSettings(file).getFloat("AdScaleRatio"), ratio);
        }
    }
}

// The game reads at most 64 MB. A file just under that, of entries the game
// keeps, is rewritten within it; a save that would come to more is not
// written, and the file the next launch reads keeps every unlock.
TEST_F(FileSettingsTest, NoSaveWritesAFileOverTheSizeALaunchReads) {
    const size_t limit = size_t(64) << 20;
    // Built 100 bytes short of the limit, with texts of 65,536 characters, so roughly a thousand
    // entries fill it.
    const std::string original = fileOfKeptEntries(limit - 100, 64 << 10, "\n    ");
    ASSERT_LE(original.size(), limit);
    writeBytes(file, original);
    {
        FileSettings s(file);
        s.setFloat("AdScaleRatio", 0.89f);
        s.flush();
        EXPECT_FALSE(s.dirty());
    }
    EXPECT_LE(fs::file_size(file), limit);
    const std::string withinLimit = readBytes(file);
    {
        LogCapture log;
        FileSettings s(file);
        EXPECT_FALSE(log.contains("larger than 64 MB")) << log.all();
        EXPECT_EQ(s.getFloat("AdScaleRatio"), 0.89f);
        // The key alone has 155 characters, too many for the room left under the limit.
        s.setBool("isVideoAdShow5_and_a_key_long_enough_to_pass_the_limit_" + std::string(100, 'k'),
                  true);
        s.flush();
        // A refused save leaves the change pending instead of passing it off as saved.
        EXPECT_TRUE(s.dirty());
        EXPECT_TRUE(log.contains("more than the 64 MB a launch reads")) << log.all();
        // With "false" the entry is one character longer still, so the save on closing must be
        // refused too, and the size check after the block covers both attempts.
        s.setBool("isVideoAdShow5_and_a_key_long_enough_to_pass_the_limit_" + std::string(100, 'k'),
                  false);
    }
    EXPECT_LE(fs::file_size(file), limit);
    LogCapture log;
    // The ratio from the earlier save is still there, so the refused ones neither cut the file
    // short nor replaced it.
    EXPECT_EQ(FileSettings(file).getFloat("AdScaleRatio"), 0.89f);
    EXPECT_FALSE(log.contains("larger than 64 MB")) << log.all();
}

} // namespace
