#!/usr/bin/env bash
# Shared settings of the browser build scripts (sourced, not run).
export TANGRAM_WEB_CACHE="${TANGRAM_WEB_CACHE:-$HOME/.cache/tangram-web}"
# Debian's emcc runs its optimising passes only when it finds the acorn module here.
case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
esac
# Flags for the third-party libraries built into the cache.
WEB_LIB_CFLAGS="${WEB_LIB_CFLAGS:--O2}"
