// The desktop build of the game: a window, or a headless QA run driven by
// the command line (see --help).
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/Launch.h"

#include <cstdio>
#include <string>
#include <vector>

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
