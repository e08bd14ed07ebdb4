#!/usr/bin/env bash
# Builds the web version (tools/web/build.sh) and serves it on localhost
# through nginx (Debian's nginx-light), the files sent compressed as the
# build wrote them: ./play --web [PORT]. Prints the URL to open; Ctrl-C
# stops the server.
set -euo pipefail
cd "$(dirname "$0")/../.."
port=${1:-8000}
case "$port" in
'' | *[!0-9]*)
    echo "./play --web: the port must be a number, not '$port'" >&2
    exit 2
    ;;
esac
if ! command -v nginx >/dev/null 2>&1 && [ ! -x /usr/sbin/nginx ]; then
    echo "./play --web: nginx is missing (Debian package nginx-light; tools/setup.sh web installs it)" >&2
    exit 1
fi
page=$(tools/web/build.sh build-web | tail -n 1)
folder=$(dirname "$page")
state=$PWD/build-web/nginx
mkdir -p "$state"
tools/web/nginx-conf.sh "$folder" "$port" "$state" >"$state/nginx.conf"
echo
echo "The game is served at http://localhost:$port/shaadi.html (Ctrl-C stops the server)"
exec "$(command -v nginx || echo /usr/sbin/nginx)" -e stderr -p "$state" -c "$state/nginx.conf"
