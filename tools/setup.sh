#!/usr/bin/env bash
# Shared set-up of ./play and ./check: installs the Debian packages the build
# needs when any is missing (`shaadi_install_packages check` adds those of
# ./check, `shaadi_install_packages suite` those of ./check and of the
# performance suite, tools/perf-suite). Sourced, not run.

shaadi_packages=(
    g++ make cmake pkg-config git
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libpugixml-dev nlohmann-json3-dev zlib1g-dev
    python3 python3-cairo python3-numpy python3-pil lame mpg123
    fonts-dejavu-core libegl1 libegl-mesa0 libgles2 libgl1-mesa-dri
)

# What ./check needs besides: the test and benchmark libraries, SFML (the
# benchmarks' peer programs are built with them) and the formatter. A
# player's build (./play) needs none of them.
shaadi_check_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev clang-format
)

# What the performance suite runs besides: a private X server for the
# programs that open windows, the clicks into them and their screenshots.
shaadi_suite_packages=(
    xvfb xdotool imagemagick
)

shaadi_missing_packages() {
    local wanted=("${shaadi_packages[@]}") missing=() p
    case "${1:-}" in
    check) wanted+=("${shaadi_check_packages[@]}") ;;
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

shaadi_jobs() {
    nproc 2>/dev/null || echo 2
}
