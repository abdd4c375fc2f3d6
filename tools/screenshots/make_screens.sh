#!/bin/sh
# Renders every screen of the game in English and Chinese at 750 x 1334 into docs/screens/
# (<screen>-<lang>.png), by playing the real game to each screen.
#
#   tools/screenshots/make_screens.sh [--build DIR] [--window] [tangram-screens options]
#
# --build DIR  the build folder (default: build beside the sources); it is configured when
#              empty and the tool, sprites and content are built first.
# --window     through the real desktop window instead of the headless renderer, into
#              docs/screens/window/; without a display it runs under xvfb-run.
# Other options go to tangram-screens (--lang en|zh, --only SCREEN, --list).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build="$src/build"
window=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --window) window=1; shift ;;
        *) break ;;
    esac
done

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
ninja -C "$build" tangram-screens assets content_pack

out="$src/docs/screens"
if [ -z "$window" ]; then
    exec "$build/bin/tangram-screens" --out "$out" "$@"
fi
out="$out/window"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/bin/tangram-screens" --window --out "$out" "$@"
fi
# A screen tall enough for the 750 x 1334 window, so it is not shrunk to fit.
exec xvfb-run -a -s "-screen 0 1600x2000x24" \
    "$build/bin/tangram-screens" --window --out "$out" "$@"
