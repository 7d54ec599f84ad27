#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ and serves it on 127.0.0.1.
#   tools/web.sh              build, then serve on port 8080 (PORT=... for another)
#   tools/web.sh --build      build only
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --web
# emcc's JavaScript optimiser needs acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emscripten keeps its compiled system libraries in its cache; a cache that this user cannot
# write is replaced by one of our own, built offline on first use.
if [ -z "${EM_CACHE:-}" ] && [ ! -w "$(em-config CACHE 2>/dev/null || echo /nonexistent)" ]; then
  export EM_CACHE="$HOME/.emscripten_cache"
fi
JOBS=${JOBS:-3}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DESCAPEROOM_TESTS=OFF \
  -DESCAPEROOM_DESKTOP=OFF > /dev/null
cmake --build build-web -j "$JOBS"
echo "built build-web/site ($(du -sh build-web/site | cut -f1))"
[ "${1:-}" = "--build" ] && exit 0
PORT=${PORT:-8080}
echo "serving the game at http://127.0.0.1:$PORT/ (Ctrl-C stops)"
exec /usr/bin/python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web/site
