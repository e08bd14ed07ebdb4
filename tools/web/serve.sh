#!/usr/bin/env bash
# Builds the web version (tools/web/build.sh) and serves it on localhost with
# Python's small web server: ./play --web [PORT]. Prints the URL to open.
set -euo pipefail
cd "$(dirname "$0")/../.."
port=${1:-8000}
case "$port" in
'' | *[!0-9]*)
    echo "./play --web: the port must be a number, not '$port'" >&2
    exit 2
    ;;
esac
page=$(tools/web/build.sh build-web | tail -n 1)
folder=$(dirname "$page")
echo
echo "The game is served at http://localhost:$port/shaadi.html (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$folder"
