// The desktop build of the game: a window, or a headless QA run driven by
// the command line (see --help).
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/Launch.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The game quits SDL at its end and frees all it holds; one library under
// SDL keeps memory past that: libdbus keeps its shared connection to the
// session bus (which SDL opens in a window, on X11) until dbus_shutdown(),
// which SDL 2.26 never calls and the game must not call either, since any
// other library of the process may still use that connection. Started by
// hand, the sanitizer build would report it at every quit in a window; the
// tests' list (tests/lsan.supp) is added to this one.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    using namespace shaadi::desktop;
    const ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "shaadi: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    const AssetPlaces places{runningExecutable(argv[0]), SHAADI_INSTALLED_ASSET_DIR,
                             SHAADI_BUILD_ASSET_DIR};
    if (parsed.options.version) {
        std::puts("Shaadi Prep " SHAADI_VERSION);
        std::printf("assets: %s\n", findAssets(parsed.options, places).c_str());
        return 0;
    }
    return run(parsed.options, places);
}
