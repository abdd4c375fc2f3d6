#!/usr/bin/env bash
# The browser build in CI: installs what it needs, builds the third-party libraries into the
# cache only when missing, builds the site and runs the browser test. Prints how long each
# step took.
#
# A machine that cannot get the tools (Debian packages, Debian's source packages, npm) skips
# the browser phase with the reason and exits 3; a failing build or test fails (exit 1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
t0=$(date +%s)
step() { echo "== web-ci: $1 after $(( $(date +%s) - t0 )) s"; }
skip() {
    echo "== web-ci: SKIPPED, $1; the browser build and its test did not run" >&2
    exit 3
}
"$root/scripts/web-tools.sh" || skip "the browser build's packages could not be installed"
step "packages"
bash "$root/scripts/web-deps.sh" || skip "the third-party libraries could not be fetched or built"
step "third-party libraries"
"$root/scripts/web-build.sh" -DTANGRAM_WERROR=ON
step "site built"
"$root/scripts/web-test.sh"
step "browser test passed"
