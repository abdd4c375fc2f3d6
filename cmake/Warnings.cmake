add_library(tangram_warnings INTERFACE)
target_compile_options(tangram_warnings INTERFACE -Wall -Wextra)
if(TANGRAM_WERROR)
  target_compile_options(tangram_warnings INTERFACE -Werror)
endif()
if(TANGRAM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# The fuzz targets need coverage from every library they reach, so everything is instrumented
# (the unit tests of such a build run with the instrumentation too); libFuzzer's main is linked
# into the fuzz targets alone (fuzz/CMakeLists.txt).
if(TANGRAM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TANGRAM_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  # libFuzzer's full coverage (counters, indirect calls, every comparison traced) by default;
  # a lighter set may be given for builds that mostly run tests.
  set(TANGRAM_FUZZ_COVERAGE "-fsanitize=fuzzer-no-link" CACHE STRING
      "Coverage flags every library of the fuzz build is compiled with")
  separate_arguments(fuzz_coverage UNIX_COMMAND "${TANGRAM_FUZZ_COVERAGE}")
  add_compile_options(${fuzz_coverage})
  # clang 14 cannot emit the function-type check's prologue data for a coroutine that also
  # carries coverage counters ("Cannot represent a difference across sections", e.g. in
  # src/config/TarnConfigRequest.cpp); the rest of UBSan stays on.
  if(TANGRAM_SANITIZE)
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
# GCC 12 reports -Wrestrict false positives inside std::string assignment at -O2 and above.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tangram_warnings INTERFACE -Wno-restrict)
endif()
