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
           "                        expect failed; 2 on a bad script line)\n"
           "  --frames N            stop after N frames\n"
           "  --settings FILE       the settings file (default: the user's data folder)\n"
           "  --assets DIR          where images, sounds and particle files are found\n"
           "  --window WxH          window (or offscreen) size in pixels, default 540x960\n"
           "  --ads simulated|instant|off\n"
           "  --stats FILE          on exit, write frame-time figures as JSON\n"
           "  --no-hints            no idle hints (runs with --script have none)\n"
           "  --help                this text\n"
           "  --version             the game's version\n";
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
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw") {
            o.draw = true;
        } else if (a == "--no-hints") {
            o.noHints = true;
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
            long n = 0;
            if (!value(v))
                return r;
            if (!parseWhole(v, n) || n < 0) {
                r.error = "--frames takes a whole number of 0 or more, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--script") {
            if (!value(v))
                return r;
            o.script = v;
        } else if (a == "--settings") {
            if (!value(v))
                return r;
            o.settings = v;
        } else if (a == "--assets") {
            if (!value(v))
                return r;
            o.assets = v;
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
    return r;
}

} // namespace shaadi::desktop
