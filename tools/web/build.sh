#!/usr/bin/env bash
# Builds the web version of the game with Debian's emscripten into
# build-web/ (or the folder given): build-web/web/, the served folder
# (shaadi.html, shaadi.js, shaadi.wasm, the asset packs, the app manifest,
# the service worker; tools/web/package.py makes it). Fetches the Debian sources it
# compiles (pugixml, zlib) on the first run. Prints the page's path.
#
# emcc's optimiser runs on node and needs acorn: Debian's node-acorn, found
# through NODE_PATH=/usr/share/nodejs.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build-web}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
for tool in emcmake emcc; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "web build: $tool is missing (Debian package emscripten; tools/setup.sh web installs it)" >&2
        exit 1
    fi
done
tools/web/debian-sources.sh "$out/debian-sources" >/dev/null
if [ -f "$out/CMakeCache.txt" ] && ! grep -q '^CMAKE_TOOLCHAIN_FILE.*Emscripten.cmake' "$out/CMakeCache.txt"; then
    echo "web build: $out was configured without emscripten's toolchain; remove it or name another folder" >&2
    exit 1
fi
if [ ! -f "$out/CMakeCache.txt" ]; then
    emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DSHAADI_WERROR=ON \
        -DSHAADI_DEBIAN_SOURCES="$PWD/$out/debian-sources" >"$out/configure.log" 2>&1 || {
        cat "$out/configure.log" >&2
        exit 1
    }
fi
# A folder configured before a target was added knows it only once
# configured again (quick: the cache holds the answers).
cmake "$out" >"$out/configure.log" 2>&1 || {
    cat "$out/configure.log" >&2
    exit 1
}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
cmake --build "$out" -j "$jobs" --target shaadi_web_site
echo "$PWD/$out/web/shaadi.html"
