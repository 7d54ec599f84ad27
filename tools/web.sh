#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ and serves it on 127.0.0.1.
#   tools/web.sh              build, then serve on port 8080 (PORT=... for another)
#   tools/web.sh --build      build only
# WEB_BUILD=folder builds elsewhere; JOBS=n compiles n files at once (3 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --web
# emcc's JavaScript optimiser needs acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emscripten keeps its compiled system libraries in its cache (Debian ships them built). A user
# who cannot write the shipped cache gets a copy of it; what is missing there is compiled offline
# on first use.
SHIPPED=$(em-config CACHE 2>/dev/null || echo /usr/share/emscripten/cache)
if [ -z "${EM_CACHE:-}" ] && [ ! -w "$SHIPPED" ]; then
  export EM_CACHE="$HOME/.emscripten_cache"
  if [ ! -d "$EM_CACHE/sysroot" ] && [ -d "$SHIPPED/sysroot" ]; then
    mkdir -p "$EM_CACHE" && cp -r "$SHIPPED/." "$EM_CACHE/" && rm -f "$EM_CACHE/cache.lock"
  fi
fi
BUILD=${WEB_BUILD:-build-web}
JOBS=${JOBS:-3}
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DESCAPEROOM_TESTS=OFF \
  -DESCAPEROOM_DESKTOP=OFF > /dev/null
cmake --build "$BUILD" -j "$JOBS"
echo "built $BUILD/site ($(du -sh "$BUILD/site" | cut -f1))"
[ "${1:-}" = "--build" ] && exit 0
PORT=${PORT:-8080}
echo "serving the game at http://127.0.0.1:$PORT/ (Ctrl-C stops)"
exec /usr/bin/python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$BUILD/site"
