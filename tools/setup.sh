#!/usr/bin/env bash
# Shared set-up of ./play and ./check: installs the Debian packages the build
# needs when any is missing (`shaadi_install_packages check` adds those of
# ./check, `shaadi_install_packages web` those of the web build,
# `shaadi_install_packages suite` those the performance suite,
# tools/perf-suite, builds and runs with). Sourced, not run.

shaadi_packages=(
    g++ make cmake pkg-config git
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
    libpugixml-dev nlohmann-json3-dev zlib1g-dev
    python3 python3-cairo python3-numpy python3-pil lame mpg123
    python3-gi python3-gi-cairo gir1.2-pango-1.0 fonts-noto-core
    fonts-dejavu-core fonts-dejavu-extra libegl1 libegl-mesa0 libgles2 libgl1-mesa-dri
)

# What ./check needs besides: the test and benchmark libraries, SFML (the
# benchmarks' peer programs are built with them), the formatter and the
# desktop entry's validator. A player's build (./play) needs none of them.
shaadi_check_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev libexpat1-dev clang-format
    libharfbuzz-dev
    desktop-file-utils
)

# What the performance suite runs besides: a private X server for the
# programs that open windows, the clicks into them and their screenshots.
shaadi_suite_packages=(
    xvfb xdotool imagemagick
)

# The web build (./play --web, tools/web/build.sh): Debian's emscripten
# (node-acorn for its optimiser), the stb headers for images and text,
# dpkg-dev, whose dpkg-source unpacks the Debian source packages of pugixml
# and zlib that the build compiles with emcc, optipng and pngquant, which
# make the pictures small, and nginx-light, the server of ./play --web and
# the browser test.
shaadi_web_packages=(
    emscripten node-acorn libstb-dev dpkg-dev optipng pngquant nginx-light
)

# The browser test of ./check: headless Chromium driven through
# chromedriver by Selenium.
shaadi_browser_packages=(
    chromium chromium-driver python3-selenium
)

shaadi_missing_packages() {
    local wanted=("${shaadi_packages[@]}") missing=() p
    case "${1:-}" in
    check) wanted+=("${shaadi_check_packages[@]}" "${shaadi_web_packages[@]}"
        "${shaadi_browser_packages[@]}") ;;
    web) wanted+=("${shaadi_web_packages[@]}") ;;
    suite) wanted+=("${shaadi_check_packages[@]}" "${shaadi_suite_packages[@]}") ;;
    esac
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]}"
}

shaadi_install_packages() {
    local missing
    missing=$(shaadi_missing_packages "${1:-}")
    [ -z "$missing" ] && return 0
    echo "Installing missing packages: $missing"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    if [ "$(id -u)" -eq 0 ]; then
        "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends $missing && return 0
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo "${apt[@]}" update && sudo "${apt[@]}" install -y --no-install-recommends $missing && return 0
    fi
    echo "Could not install the packages. Run this as root, then try again:" >&2
    echo "  apt-get update && apt-get install -y $missing" >&2
    return 1
}

# How many compile jobs a build runs: CMake's own CMAKE_BUILD_PARALLEL_LEVEL
# when it is set (a small machine, or several builds side by side), else one
# per core.
shaadi_jobs() {
    if [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
        echo "$CMAKE_BUILD_PARALLEL_LEVEL"
    else
        nproc 2>/dev/null || echo 2
    fi
}
