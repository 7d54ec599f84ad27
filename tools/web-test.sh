#!/usr/bin/env bash
# Builds the browser build and plays it in headless Chromium (tests/web/browser-test.mjs): real
# mouse, touch and key events, saves across a reload, no console error, the page's budgets.
#   tools/web-test.sh --playthrough   also plays the whole escape with real input (some minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build
BUILD=${WEB_BUILD:-build-web}
# puppeteer-core at the versions of the committed lockfile; it drives the Debian browser.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
CHROMIUM=${CHROMIUM:-/usr/bin/chromium} node tests/web/browser-test.mjs "$BUILD/site"
if [ "${1:-}" = "--playthrough" ]; then
  CHROMIUM=${CHROMIUM:-/usr/bin/chromium} node tests/web/playthrough.mjs "$BUILD/site"
fi
