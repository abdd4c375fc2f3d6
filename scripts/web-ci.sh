#!/usr/bin/env bash
# The browser build in CI: installs what it needs, builds the third-party libraries into the
# cache only when missing, builds the site and runs the browser test. Prints how long each
# step took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
t0=$(date +%s)
step() { echo "== web-ci: $1 after $(( $(date +%s) - t0 )) s"; }
"$root/scripts/web-tools.sh"
step "packages"
"$root/scripts/web-build.sh"
step "site built"
"$root/scripts/web-test.sh"
step "browser test passed"
