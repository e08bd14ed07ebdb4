// The desktop build of the game: a window, or a headless QA run driven by
// the command line (see --help).
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/Launch.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// SDL's video, and the GL driver under it, stay up until the process ends
// (quitting them at the end waits forever on one of SDL's threads, and
// unloads a driver whose threads still run), so what SDL and its D-Bus
// connection keep for the process is still held at exit, where the
// sanitizer build reported it as leaks at every quit. Only those two
// libraries' own allocations are let through; the tests' list
// (tests/lsan.supp) is added to this one.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n"
           "leak:libdbus-1.so\n";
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
