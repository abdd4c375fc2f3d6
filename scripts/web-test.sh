#!/usr/bin/env bash
# Runs the browser test (tests/web/browser.test.mjs) on a built site: headless Chromium on a
# phone-sized touch screen. Installs Playwright's client library (scripts/web-tools.sh) when
# missing. Screenshots go to docs/web/ (TANGRAM_WEB_SHOTS), the measurements to
# $TANGRAM_WEB_REPORT when set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export TANGRAM_WEB_SITE="${TANGRAM_WEB_SITE:-${TANGRAM_WEB_BUILD:-$root/build-web}/site}"
[ -f "$root/web/node_modules/playwright-core/package.json" ] || "$root/scripts/web-tools.sh"
# The HTTP client's check page is built beside the site.
build="${TANGRAM_WEB_BUILD:-$root/build-web}"
if [ -f "$build/build.ninja" ]; then
    cmake --build "$build" --target tangram_http_check
    export TANGRAM_WEB_HTTP_CHECK="${TANGRAM_WEB_HTTP_CHECK:-$build/http-check}"
fi
cd "$root"
node --test --test-reporter=tap tests/web/browser.test.mjs
