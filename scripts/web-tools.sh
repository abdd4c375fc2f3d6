#!/usr/bin/env bash
# Installs what the browser build and its test need: the Debian packages (skips apt when all are
# there): emscripten, dpkg-dev and tcl (third-party sources and SQLite's amalgamation),
# fontTools (the font cut), vorbis-tools (the sounds as Ogg), chromium for the test, node and
# npm when missing, and the desktop build's packages for the content tools
# (scripts/install-deps.sh); then Playwright's client library from npm into web/node_modules
# (it drives the system chromium; no browser is downloaded).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
pkgs=(emscripten binaryen dpkg-dev tcl fonttools vorbis-tools chromium chromium-driver python3)
command -v node >/dev/null || pkgs+=(nodejs)
command -v npm >/dev/null || pkgs+=(npm)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "All browser build packages are installed."
else
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [ ! -f "$root/web/node_modules/playwright-core/package.json" ]; then
    (cd "$root/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund \
        --no-package-lock --loglevel=error)
fi
