#!/usr/bin/env bash
# Fetches the source packages the web build compiles with emcc, from the
# machine's own Debian archive, into DIR (default build-web/debian-sources):
#
#   pugixml   Debian's libpugixml-dev ships the headers only, and the engine
#             core reads property lists and the settings XML through it
#   zlib      the engine core inflates embedded particle textures through it
#   harfbuzz  the web's text shapes Devanagari through it (Debian's
#             libharfbuzz-dev is built for the machine, not for the browser)
#
# emscripten's own ports of such libraries are downloaded from elsewhere and
# cannot be had; Debian's source packages can, through apt like any package.
# apt checks every file against the archive's signed index, and dpkg-source
# unpacks them with Debian's patches applied. The machine's apt set-up is
# left alone: the deb-src entries, and the indexes they bring, live under
# DIR/apt, made from the machine's own Debian entries (its mirror, its
# release, its keyring). Does nothing when all three are unpacked already.
#
# Prints the source folders, one per line: pugixml, zlib, then harfbuzz.
set -euo pipefail

dir=${1:-build-web/debian-sources}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

unpacked() {
    find "$dir" -maxdepth 1 -type d -name "$1-*" | sort | tail -n 1
}

packages=(pugixml zlib harfbuzz)
# A file each unpacked source must have.
declare -A marker=([pugixml]=src/pugixml.cpp [zlib]=inflate.c [harfbuzz]=src/harfbuzz.cc)

print_unpacked() {
    for package in "${packages[@]}"; do
        unpacked "$package"
    done
}

missing=()
for package in "${packages[@]}"; do
    found=$(unpacked "$package")
    [ -n "$found" ] && [ -f "$found/${marker[$package]}" ] || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
    print_unpacked
    exit 0
fi

apt_dir="$dir/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"

# The machine's Debian entries as deb-src twins. deb822 files: the stanzas
# signed by Debian's archive keyring. One-line files: the entries of this
# release (bookworm, bookworm-updates, bookworm-security and the like).
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v RS= -v ORS='\n\n' '/debian-archive-keyring/' "$file" |
        sed -e 's/^Types:.*/Types: deb-src/' >"$apt_dir/sources.list.d/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v release="$codename" '
        $1 == "deb" {
            suite = ($2 ~ /^\[/) ? $4 : $3
            if (release != "" && (suite == release || index(suite, release "-") == 1)) {
                $1 = "deb-src"
                print
            }
        }' "$file" >>"$apt_dir/sources.list.d/one-line.list"
done
if ! grep -qs . "$apt_dir"/sources.list.d/*; then
    echo "debian-sources: no Debian archive found in /etc/apt to take ${missing[*]} from" >&2
    exit 1
fi

apt=(apt-get -q
    -o Dir::Etc::SourceList=/dev/null
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache")
# apt hands downloads to its _apt user, who may not write here.
[ "$(id -u)" -eq 0 ] && apt+=(-o APT::Sandbox::User=root)
echo "debian-sources: reading the source index of the machine's Debian archive" >&2
"${apt[@]}" update >"$apt_dir/update.log" 2>&1 || {
    cat "$apt_dir/update.log" >&2
    exit 1
}
# The newest version first (a security update, say); where a mirror lacks
# its source, the release's own.
fetch() {
    local package=$1
    rm -rf "$dir/$package"-* "$dir/$package"_*
    (cd "$dir" && "${apt[@]}" source "$package" >>"$apt_dir/source.log" 2>&1) && return 0
    [ -n "$codename" ] && rm -rf "$dir/$package"-* "$dir/$package"_* &&
        (cd "$dir" && "${apt[@]}" source "$package/$codename" >>"$apt_dir/source.log" 2>&1)
}
echo "debian-sources: fetching and unpacking ${missing[*]} into $dir" >&2
for package in "${missing[@]}"; do
    fetch "$package" || {
        cat "$apt_dir/source.log" >&2
        echo "debian-sources: the source of $package cannot be had" >&2
        exit 1
    }
done
print_unpacked
