#!/usr/bin/env bash
# Builds the browser site: the WebAssembly libraries into the cache (only when missing), the
# data folder with the desktop build's content tools, then the game with emscripten. The site
# ends up in $TANGRAM_WEB_BUILD/site (default build-web/site). $TANGRAM_WEB_DATA may name the
# data folder of a desktop build that is already made (e.g. CI's build/bin/data); it is then
# used as it is. Extra arguments go to the emscripten configuration (e.g. -DTANGRAM_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/web-env.sh"
out="${TANGRAM_WEB_BUILD:-$root/build-web}"
host="${TANGRAM_WEB_HOST_BUILD:-$root/build-web-host}"
jobs="$(nproc)"

bash "$root/scripts/web-deps.sh"

data="${TANGRAM_WEB_DATA:-}"
if [ -n "$data" ]; then
    [ -d "$data/StreamingAssets/ABs" ] ||
        { echo "web-build: $data is not a built data folder (no StreamingAssets/ABs)" >&2; exit 1; }
    echo "== web-build: the data folder $data"
else
    echo "== web-build: the data folder (desktop content tools in $host)"
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANGRAM_BUILD_TESTS=OFF \
        -DTANGRAM_BUILD_BENCH=OFF >"$host.configure.log" 2>&1 ||
        { tail -30 "$host.configure.log"; exit 1; }
    cmake --build "$host" -j"$jobs" --target static_data assets content_pack
    data="$host/bin/data"
fi

echo "== web-build: the game in WebAssembly ($out)"
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTANGRAM_WEB_DATA_DIR="$data" "$@" >"$out.configure.log" 2>&1 ||
    { tail -30 "$out.configure.log"; exit 1; }
cmake --build "$out" -j"$jobs" --target web_site
echo "== web-build: the site is in $out/site"
ls -l "$out/site"
