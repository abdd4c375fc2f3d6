#!/usr/bin/env bash
# Composes every sketch into content/figures/composed, then checks the figures, draws their
# sheets (coloured and black) and lists silhouettes shown twice.
#   tools/figurecompose/make.sh [SHEETS_DIR] [category...]
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
sheets="${1:-$root/build/figures-composed}"
shift || true
here="$root/tools/figurecompose"
if [ $# -gt 0 ]; then
  files=()
  for c in "$@"; do files+=("$here/sketches/$c.txt"); done
else
  files=()
  for f in "$here"/sketches/*.txt; do
    [ "$(basename "$f")" = parts.txt ] || files+=("$f")
  done
fi
python3 "$here/compose.py" "${files[@]}" --out "$root/content/figures/composed"
"$root/build/bin/tangram-content" figures --catalogue "$root/content/figures/composed" \
  --out "$sheets/colour"
"$root/build/bin/tangram-content" figures --catalogue "$root/content/figures/composed" \
  --out "$sheets/black" --silhouette > /dev/null
"$root/build/bin/tangram-figuredups" "$root/content/figures/composed"
