#!/usr/bin/env bash
# Fits the named figures in content/figures/fitted from the targets in tools/figurefit/names.tsv
# (docs/CONTENT.md, "Fitted figures"). A separate step from the normal build, whose output is
# committed: it installs the fonts the targets come from, builds tangram-figurefit and runs it.
# Searches are kept in $BUILD_DIR/figurefit-cache, so a second run (new names, new thresholds)
# only searches what is new. Extra arguments go to `tangram-figurefit fit`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
threads="${THREADS:-8}"

fonts=(fonts-dejavu-core fonts-wqy-microhei fonts-materialdesignicons-webfont
       fonts-material-design-icons-iconfont fonts-font-awesome fonts-fork-awesome)
missing=()
for p in "${fonts[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
for p in "${fonts[@]}"; do dpkg-query -W -f='${Package} ${Version}\n' "$p"; done

[ -f "$build/CMakeCache.txt" ] || BUILD_DIR="$build" bash "$root/scripts/build.sh"
cmake --build "$build" --target tangram-figurefit tangram-content -j5

cd "$root"
time "$build/bin/tangram-figurefit" fit --names tools/figurefit/names.tsv \
  --out content/figures/fitted --cache "$build/figurefit-cache" \
  --report "$build/figurefit-report.tsv" --threads "$threads" "$@"
"$build/bin/tangram-content" figures --catalogue content/figures
