#!/usr/bin/env bash
# Builds the browser site and serves it on http://127.0.0.1:PORT/ (default 8000) until Ctrl-C.
# Open it in a browser; on a phone, through a tunnel of your own to this address.
#   bash scripts/web-serve.sh [PORT]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/web-tools.sh"
"$root/scripts/web-build.sh"
exec python3 "$root/web/serve.py" "${TANGRAM_WEB_BUILD:-$root/build-web}/site" --port "${1:-8000}"
