# Compiler and linker settings every target of the browser build shares.
# The code base reports failures with exceptions inside subsystems (JSON parsing among them),
# so catching must work; emscripten's default would abort at the first throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emscripten's built-in SDL 1 (its headers and JavaScript) stays out: SDL2 comes from the cache.
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)
# Standard headers that emscripten's C++ library lacks (engine/platform/web/compat).
include_directories(BEFORE ${PROJECT_SOURCE_DIR}/engine/platform/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Debian's emcc runs its JavaScript optimiser only when node finds the acorn module, which
# Debian keeps in /usr/share/nodejs; the link step gets it whatever the caller's environment.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
# Optimised for size: the code is downloaded on every first visit, and -Os costs the game's
# frames little (docs/PERFORMANCE.md, "Browser build"). TANGRAM_WEB_OPTIMIZE=-O3 measures the
# other way.
set(TANGRAM_WEB_OPTIMIZE "-Os" CACHE STRING "Optimisation flag of the browser build's Release")
set(CMAKE_CXX_FLAGS_RELEASE "${TANGRAM_WEB_OPTIMIZE} -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "${TANGRAM_WEB_OPTIMIZE} -DNDEBUG")
