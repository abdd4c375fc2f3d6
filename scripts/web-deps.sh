#!/usr/bin/env bash
# Builds the third-party libraries the browser build links (SDL2, SDL2_ttf, SDL2_mixer, freetype,
# zlib, libpng, giflib, libzip, SQLite, Clipper) to WebAssembly from Debian's own source
# packages, into a cache folder outside the repository: $TANGRAM_WEB_CACHE, by default
# $HOME/.cache/tangram-web. A library already built there is not built again, so a warm run
# takes seconds. Needs emscripten and dpkg-dev (scripts/web-tools.sh installs them).
#
# Layout of the cache:
#   src/      the downloaded source packages      work/   unpacked sources and build folders
#   prefix/   headers, static libraries and the .done-<library> marks
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/web-env.sh"

cache="$TANGRAM_WEB_CACHE"
src="$cache/src"
work="$cache/work"
prefix="$cache/prefix"
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib"
# One run at a time per cache: a second run would wipe the build folder the first is
# configuring in (CMake then fails in odd ways, "Unknown CMake command" among them).
exec 9>"$cache/.lock"
if ! flock -n 9; then
    echo "== web-deps: another run is building into $cache; waiting for it" >&2
    flock 9
fi
jobs="$(nproc)"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Progress goes to stderr: functions whose output is captured (unpack_source prints the
# unpacked folder) may log too.
log() { echo "== web-deps: $*" >&2; }

# apt-get source needs a deb-src entry; copy the machine's Debian entries (deb822 or one-line)
# as source entries for this run. The copy is removed when the script ends, also on a failure,
# so the machine's package lists are left as they were. It is made inside command
# substitutions (subshells), so the list made is noted in a file of this cache, which the main
# shell's exit trap reads (another run on another cache keeps its own).
added_note="$work/.added-source-list"
rm -f "$added_note"
remove_deb_src() {
    [ -f "$added_note" ] || return 0
    local f
    f="$(cat "$added_note")"
    rm -f "$added_note"
    $sudo rm -f "$f"
    log "removed $f"
    # The source entries leave the package lists too (a failure here changes nothing).
    $sudo apt-get update -q >/dev/null 2>&1 || true
}
trap remove_deb_src EXIT
# A signal ends the script through its exit, so the trap above runs then too.
trap "exit 130" INT TERM
ensure_deb_src() {
    if apt-get source --download-only --print-uris zlib >/dev/null 2>&1; then return; fi
    local list=/etc/apt/sources.list.d/tangram-web-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        echo "$list" >"$added_note"
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee "$list" >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        list=/etc/apt/sources.list.d/tangram-web-src.list
        echo "$list" >"$added_note"
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "$list" >/dev/null
    else
        echo "web-deps: no Debian sources entry to copy for deb-src" >&2
        exit 1
    fi
    log "added $list for this run; updating the package lists"
    $sudo apt-get update -q >/dev/null
}

# Downloads a source package into src/ (trying every version the archive lists when the newest
# cannot be fetched) and unpacks it under work/; prints the unpacked folder.
unpack_source() {
    local pkg="$1"
    local dest="$work/$pkg"
    if [ -f "$dest/.unpacked" ]; then
        echo "$dest/$(cat "$dest/.unpacked")"
        return
    fi
    ensure_deb_src
    (
        cd "$src"
        if ! ls "$pkg"_*.orig.tar.* >/dev/null 2>&1; then
            if ! apt-get source --download-only "$pkg" >"$src/$pkg.log" 2>&1; then
                local v
                for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -ru); do
                    apt-get source --download-only "$pkg=$v" >>"$src/$pkg.log" 2>&1 && break
                done
            fi
        fi
        ls "$pkg"_*.orig.tar.* >/dev/null 2>&1 || {
            echo "web-deps: could not download the source of $pkg (see $src/$pkg.log)" >&2
            exit 1
        }
    ) >&2
    rm -rf "$dest"
    mkdir -p "$dest"
    local dsc orig
    dsc="$(ls "$src/$pkg"_*.dsc 2>/dev/null | sort -V | tail -1 || true)"
    if [ -n "$dsc" ] && (cd "$dest" && dpkg-source --no-check -x "$dsc" unpacked >/dev/null 2>&1); then
        :
    else
        # Only the upstream tarball could be had: use it without Debian's patches.
        rm -rf "$dest/unpacked"
        orig="$(ls "$src/$pkg"_*.orig.tar.* | grep -v -- '-[a-z0-9]*\.tar' | sort -V | tail -1)"
        [ -n "$orig" ] || orig="$(ls "$src/$pkg"_*.orig.tar.* | sort -V | tail -1)"
        mkdir -p "$dest/unpacked"
        tar xf "$orig" -C "$dest/unpacked" --strip-components=1
    fi
    echo unpacked >"$dest/.unpacked"
    echo "$dest/unpacked"
}

done_mark() { echo "$prefix/.done-$1"; }
is_done() { [ -f "$(done_mark "$1")" ]; }
mark_done() { touch "$(done_mark "$1")"; }

# CMake projects: emcmake cmake, static, release, installed into the prefix.
cmake_build() {
    local name="$1" dir="$2"
    shift 2
    local build="$work/$name-build"
    rm -rf "$build"
    emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$WEB_LIB_CFLAGS" -DCMAKE_CXX_FLAGS="$WEB_LIB_CFLAGS" "$@" \
        >"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
    cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
}

# Plain sources compiled into one static library.
archive_build() {
    local name="$1" lib="$2" dir="$3"
    shift 3
    local build="$work/$name-build"
    rm -rf "$build"
    mkdir -p "$build"
    local objs=() f
    for f in "$@"; do
        local o="$build/$(basename "${f%.*}").o"
        case "$f" in
            *.c) emcc $WEB_LIB_CFLAGS $EXTRA_FLAGS -I"$dir" -c "$dir/$f" -o "$o" ;;
            *) em++ $WEB_LIB_CFLAGS $EXTRA_FLAGS -std=c++17 -I"$dir" -c "$dir/$f" -o "$o" ;;
        esac
        objs+=("$o")
    done
    rm -f "$prefix/lib/$lib"
    emar rcs "$prefix/lib/$lib" "${objs[@]}"
}

build_zlib() {
    is_done zlib && return
    log "zlib"
    local d
    d="$(unpack_source zlib)"
    EXTRA_FLAGS="-DHAVE_UNISTD_H" archive_build zlib libz.a "$d" adler32.c compress.c crc32.c \
        deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c \
        trees.c uncompr.c zutil.c
    cp "$d/zlib.h" "$d/zconf.h" "$prefix/include/"
    mark_done zlib
}

build_libpng() {
    is_done libpng && return
    log "libpng"
    local d
    d="$(unpack_source libpng1.6)"
    cmake_build libpng "$d" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY=
    mark_done libpng
}

build_giflib() {
    is_done giflib && return
    log "giflib"
    local d
    d="$(unpack_source giflib)"
    EXTRA_FLAGS="" archive_build giflib libgif.a "$d" dgif_lib.c egif_lib.c gifalloc.c gif_err.c \
        gif_font.c gif_hash.c openbsd-reallocarray.c quantize.c
    cp "$d/gif_lib.h" "$prefix/include/"
    mark_done giflib
}

build_clipper() {
    is_done clipper && return
    log "Clipper"
    local d
    d="$(unpack_source libpolyclipping)"
    local cpp
    cpp="$(cd "$d" && find . -name clipper.cpp -path '*cpp*' | head -1)"
    EXTRA_FLAGS="" archive_build clipper libpolyclipping.a "$d/$(dirname "$cpp")" clipper.cpp
    mkdir -p "$prefix/include/polyclipping"
    cp "$d/$(dirname "$cpp")/clipper.hpp" "$prefix/include/polyclipping/"
    mark_done clipper
}

build_sqlite() {
    is_done sqlite && return
    log "SQLite"
    local d
    d="$(unpack_source sqlite3)"
    # The amalgamation is generated from the full source tree with the host compiler and tclsh.
    if [ ! -f "$d/sqlite3.c" ]; then
        (cd "$d" && ./configure --disable-tcl >"$work/sqlite-configure.log" 2>&1 &&
            make sqlite3.c >>"$work/sqlite-configure.log" 2>&1) ||
            { tail -20 "$work/sqlite-configure.log" >&2; exit 1; }
    fi
    # One tab is one process: the exclusive locking mode keeps WAL's index in memory instead
    # of a shared-memory file the browser's file system cannot share.
    EXTRA_FLAGS="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1" \
        archive_build sqlite libsqlite3.a "$d" sqlite3.c
    cp "$d/sqlite3.h" "$prefix/include/"
    mark_done sqlite
}

build_libzip() {
    is_done libzip && return
    log "libzip"
    local d
    d="$(unpack_source libzip)"
    # CMake's type-size probe misreads emscripten's output, so the sizes are given.
    cmake_build libzip "$d" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
        -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
        -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_DOC=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4
    mark_done libzip
}

build_freetype() {
    is_done freetype && return
    log "freetype"
    local d
    d="$(unpack_source freetype)"
    # On the cache's zlib: without it freetype compiles its own copy, which clashes at link time.
    cmake_build freetype "$d" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a"
    mark_done freetype
}

build_sdl2() {
    is_done sdl2 && return
    log "SDL2"
    local d
    d="$(unpack_source libsdl2)"
    cmake_build sdl2 "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
    mark_done sdl2
}

build_sdl2_ttf() {
    is_done sdl2_ttf && return
    log "SDL2_ttf"
    local d
    d="$(unpack_source libsdl2-ttf)"
    cmake_build sdl2_ttf "$d" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DSDL2TTF_INSTALL=ON
    mark_done sdl2_ttf
}

# WAV and Ogg Vorbis: the site ships its sounds as Ogg, decoded by the stb_vorbis copy inside
# SDL_mixer's own sources (no further library). The mark names the codecs, so a cache built
# for WAV alone builds the mixer again.
build_sdl2_mixer() {
    is_done sdl2_mixer_ogg && return
    log "SDL2_mixer (WAV, Ogg Vorbis through stb_vorbis)"
    local d
    d="$(unpack_source libsdl2-mixer)"
    cmake_build sdl2_mixer "$d" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_INSTALL=ON
    mark_done sdl2_mixer_ogg
}

# nlohmann/json is header-only; a copy in the prefix keeps the host's /usr/include out of the
# WebAssembly build.
copy_json() {
    is_done json && return
    [ -d /usr/include/nlohmann ] || { echo "web-deps: nlohmann-json3-dev is missing" >&2; exit 1; }
    cp -r /usr/include/nlohmann "$prefix/include/"
    mark_done json
}

copy_json
build_zlib
build_libpng
build_giflib
build_clipper
build_sqlite
build_libzip
build_freetype
build_sdl2
build_sdl2_ttf
build_sdl2_mixer
log "all libraries are in $prefix"
