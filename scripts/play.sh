#!/usr/bin/env bash
# Installs what the build needs, builds, and starts the game (the headless demo when there is
# no display). Extra arguments go to the game, e.g. --lang zh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/bin/tangram" "$@"
