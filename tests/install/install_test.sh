#!/usr/bin/env bash
# install_test.sh BUILD_DIR PYTHON: installs the build into a temporary
# prefix, checks what lands where (the executable, the assets without the
# review sheets, the desktop entry, the icon in every size) and runs the
# installed game headless the way a player starts it.
set -euo pipefail
build=$1
python=$2
work=$(mktemp -d /tmp/shaadi-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || {
    cat "$work/install.log"; fail "cmake --install"; }

p=$work/prefix
[ -x "$p/bin/shaadi" ] || fail "no bin/shaadi"
for f in tap.mp3 BackGroundSound.mp3 MS_Play.png PhaseCompleteParticle.plist Loadingscrren1.jpg; do
    [ -f "$p/share/shaadi-prep/assets/$f" ] || fail "no asset $f"
done
! ls "$p/share/shaadi-prep/assets" | grep -E '^(contact_.*\.png|manifest\.json|icon_[0-9]+\.png)$' \
    || fail "review files installed with the assets"
desktop-file-validate "$p/share/applications/shaadi-prep.desktop" || fail "desktop entry"
for size in 48 64 128 256; do
    icon=$p/share/icons/hicolor/${size}x${size}/apps/shaadi-prep.png
    "$python" -c "
import sys
from PIL import Image
im = Image.open(sys.argv[1])
sys.exit(0 if im.format == 'PNG' and im.size == ($size, $size) and im.mode == 'RGBA' else 1)
" "$icon" || fail "icon $size"
done

# Moved after installing, started by name from another folder: the game
# finds the assets from where it is, not from the build.
mv "$p" "$work/moved"
cd /
version=$(PATH="$work/moved/bin:$PATH" shaadi --version)
echo "$version"
grep -qx "assets: $work/moved/share/shaadi-prep/assets" <<<"$version" || fail "assets not found beside"
out=$(PATH="$work/moved/bin:$PATH" shaadi --headless --frames 60 --settings "$work/s.xml" 2>&1) \
    || { echo "$out"; fail "the installed game did not run"; }
if grep -E "missing|does not exist|cannot" <<<"$out"; then fail "the installed game complained"; fi
echo "installed, found its assets and ran 60 frames"

# Its asset folder gone, the installed game says which folder is missing and
# ends with exit 2: it never falls back to the folder it was built in.
mv "$work/moved/share/shaadi-prep/assets" "$work/assets-away"
set +e
out=$(PATH="$work/moved/bin:$PATH" shaadi --headless --frames 1 --settings "$work/s.xml" 2>&1)
code=$?
set -e
echo "$out"
[ "$code" = 2 ] || fail "without its assets the installed game exited $code, not 2"
grep -q "the asset folder '$work/moved/share/shaadi-prep/assets' does not exist" <<<"$out" \
    || fail "the missing asset folder is not named"
mv "$work/assets-away" "$work/moved/share/shaadi-prep/assets"
echo "without its asset folder it names the folder and exits 2"
