#include "platform/desktop/CommandLine.h"

#include <charconv>

namespace shaadi::desktop {
namespace {

template <typename T> bool parseWhole(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseWindow(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos)
        return false;
    return parseWhole(s.substr(0, x), w) && parseWhole(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

} // namespace

std::string usage() {
    return "usage: shaadi [options]\n"
           "  --headless            no window; an offscreen renderer serves canvases and\n"
           "                        screenshots (whole frames only when one is taken, or\n"
           "                        every frame with --draw)\n"
           "  --draw                with --headless: draw every frame (for measuring)\n"
           "  --seed N              seed of the game's random source\n"
           "  --script FILE         play the commands of FILE, then exit (0; 3 when an\n"
           "                        expect failed; 2 on a bad script line, found before\n"
           "                        any line runs; 1 when a dump or screenshot could\n"
           "                        not be written)\n"
           "  --frames N            stop after N frames (0 to 2147483647)\n"
           "  --settings FILE       the settings file (default: the user's data folder)\n"
           "  --lookbook DIR        the folder of kept looks (default: beside the settings\n"
           "                        file; a fresh temporary one for --monkey, and for\n"
           "                        --script without --settings)\n"
           "  --assets DIR          where images, sounds and particle files are found\n"
           "  --window WxH          window (or offscreen) size in pixels, default 540x960\n"
           "  --ads simulated|instant|off\n"
           "  --stats FILE          on exit, write frame-time figures as JSON\n"
           "  --monkey N            random play of N events (1 to 1000000000) over every\n"
           "                        screen, headless, checking the game after each; the\n"
           "                        same --seed plays the same run (0; 3 when a check\n"
           "                        failed, with the events before it); with a fresh\n"
           "                        settings file unless --settings names one, its\n"
           "                        photos in a temporary folder of its own\n"
           "  --record FILE         write the session in the window as a QA script that\n"
           "                        --script replays to the same state (with the seed,\n"
           "                        window and settings its first lines name); every\n"
           "                        frame steps the game 1/60 s, as in the replay\n"
           "  --no-hints            no idle hints (runs with --script have none)\n"
           "  --hints               idle hints also with --script, as in play (the\n"
           "                        setting hints=false still turns them off)\n"
           "  --help                this text\n"
           "  --version             the game's version\n"
           "In the window: F11 full screen, F12 a photo of the game into the pictures\n"
           "folder, Escape the back key. In a script, `shot` takes the same photo.\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A file that must be named (an empty name would be the working folder).
        auto file = [&](std::filesystem::path& out) {
            std::string name;
            if (!value(name))
                return false;
            if (name.empty()) {
                r.error = a + " needs a file, not an empty name";
                return false;
            }
            out = name;
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw") {
            o.draw = true;
        } else if (a == "--no-hints") {
            o.noHints = true;
        } else if (a == "--hints") {
            o.hints = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!value(v))
                return r;
            if (!parseWhole(v, seed)) {
                r.error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = seed;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v))
                return r;
            if (!parseWhole(v, n) || n < 0) {
                r.error = "--frames takes a whole number from 0 to 2147483647, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--script") {
            if (!file(o.script))
                return r;
        } else if (a == "--settings") {
            if (!value(v))
                return r;
            o.settings = v;
        } else if (a == "--lookbook") {
            if (!value(v))
                return r;
            o.lookbook = v;
        } else if (a == "--assets") {
            if (!value(v))
                return r;
            o.assets = v;
        } else if (a == "--monkey") {
            uint64_t n = 0;
            if (!value(v))
                return r;
            if (!parseWhole(v, n) || n < 1 || n > 1000000000) {
                r.error = "--monkey takes a number of events from 1 to 1000000000, not '" + v + "'";
                return r;
            }
            o.monkey = n;
        } else if (a == "--record") {
            if (!file(o.record))
                return r;
        } else if (a == "--stats") {
            if (!value(v))
                return r;
            o.stats = v;
        } else if (a == "--window") {
            if (!value(v))
                return r;
            if (!parseWindow(v, o.windowWidth, o.windowHeight)) {
                r.error = "--window takes WIDTHxHEIGHT in pixels, such as 540x960, not '" + v + "'";
                return r;
            }
        } else if (a == "--ads") {
            if (!value(v))
                return r;
            if (v == "simulated")
                o.ads = AdsMode::Simulated;
            else if (v == "instant")
                o.ads = AdsMode::Instant;
            else if (v == "off")
                o.ads = AdsMode::Off;
            else {
                r.error = "--ads takes simulated, instant or off, not '" + v + "'";
                return r;
            }
        } else {
            r.error = "unknown argument '" + a + "' (see --help)";
            return r;
        }
    }
    if (o.hints && o.noHints)
        r.error = "--hints and --no-hints say opposite things: give one of them";
    else if (o.monkey && (!o.script.empty() || o.frames))
        r.error = "--monkey plays by itself: it goes with neither --script nor --frames";
    else if (!o.record.empty() && (o.headless || !o.script.empty() || o.monkey))
        r.error = "--record records a player in the window: it goes with neither --headless, "
                  "--script nor --monkey";
    return r;
}

} // namespace shaadi::desktop
