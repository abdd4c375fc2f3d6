# The static site of the browser build, in ${CMAKE_BINARY_DIR}/site: our index.html, the game's
# tangram.js and tangram.wasm, and tangram.data with the data folder and the font preloaded at
# /data. The data folder (sounds, sprites, content bundles) is made by the desktop build's
# content tools: TANGRAM_WEB_DATA_DIR points at it.
set(TANGRAM_WEB_DATA_DIR "" CACHE PATH "Data folder made by a desktop build (its bin/data)")
set(TANGRAM_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "Font preloaded as the game's data/Fonts/wqy-microhei.ttc")
if(NOT EXISTS ${TANGRAM_WEB_DATA_DIR}/StreamingAssets)
  message(FATAL_ERROR "TANGRAM_WEB_DATA_DIR (${TANGRAM_WEB_DATA_DIR}) holds no content: build "
                      "the desktop data first (scripts/web-build.sh does)")
endif()
if(NOT EXISTS ${TANGRAM_WEB_FONT})
  message(FATAL_ERROR "The font ${TANGRAM_WEB_FONT} is missing (Debian fonts-wqy-microhei)")
endif()

set(WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(WEB_SOURCE_DIR ${PROJECT_SOURCE_DIR}/web)
set_target_properties(tangram PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE_DIR} SUFFIX ".js")
# The browser test's read-only view of the game (web/probe).
target_sources(tangram PRIVATE ${WEB_SOURCE_DIR}/probe/PageProbe.cpp ${WEB_SOURCE_DIR}/probe/ProbeExport.cpp)

# The font cut down to the characters the game can show (web/subset_font.py), with Debian's
# fontTools. It keeps the file name the game looks for, though it is a single face now.
find_program(TANGRAM_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(WEB_FONT ${CMAKE_BINARY_DIR}/web-font/wqy-microhei.ttc)
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-font
  COMMAND ${TANGRAM_WEB_PYTHON} ${WEB_SOURCE_DIR}/subset_font.py ${TANGRAM_WEB_FONT} ${WEB_FONT}
          ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR}/data
  DEPENDS ${TANGRAM_WEB_FONT} ${WEB_SOURCE_DIR}/subset_font.py ${TANGRAM_STATIC_DATA}
  COMMENT "Cutting the font down to the game's characters")

# The site's data (web/site_tool.py stage): what the first screens need preloaded with the code
# in tangram.data, sounds as Ogg Vorbis; the content bundles beside the page for the page to
# fetch once the game runs (content/, content.json); the application icons (icons/).
find_program(TANGRAM_WEB_OGGENC oggenc)
if(NOT TANGRAM_WEB_OGGENC)
  message(FATAL_ERROR "oggenc is missing (Debian vorbis-tools; scripts/web-tools.sh installs it)")
endif()
file(GLOB_RECURSE WEB_DATA_FILES CONFIGURE_DEPENDS ${TANGRAM_WEB_DATA_DIR}/*)
set(WEB_DATA_STAGE ${CMAKE_BINARY_DIR}/web-data)
set(WEB_DATA_STAMP ${CMAKE_BINARY_DIR}/web-data.stamp)
add_custom_command(OUTPUT ${WEB_DATA_STAMP}
  COMMAND ${TANGRAM_WEB_PYTHON} ${WEB_SOURCE_DIR}/site_tool.py stage --data ${TANGRAM_WEB_DATA_DIR}
          --overlay ${PROJECT_SOURCE_DIR}/data --font ${WEB_FONT} --core ${WEB_DATA_STAGE}
          --site ${WEB_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_DATA_STAMP}
  DEPENDS ${WEB_DATA_FILES} ${TANGRAM_STATIC_DATA} ${WEB_FONT} ${WEB_SOURCE_DIR}/site_tool.py
  COMMENT "Staging the site's data")
add_custom_target(web_data DEPENDS ${WEB_DATA_STAMP})
add_dependencies(tangram web_data)

set(WEB_PRE_JS ${WEB_SOURCE_DIR}/pre.js)
target_link_options(tangram PRIVATE
  "SHELL:--pre-js ${WEB_PRE_JS}"
  "SHELL:--preload-file ${WEB_DATA_STAGE}@/data"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sFETCH=1
  -sFETCH_SUPPORT_INDEXEDDB=0
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=_main,_tangram_probe,_tangram_storage_failed,_tangram_share_done
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
  # SDL2's browser code calls emscripten helpers that 3.1.6 only links when asked (a file, as
  # their names start with '$', which the shell would expand).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_SOURCE_DIR}/library-funcs.json)
set_property(TARGET tangram APPEND PROPERTY LINK_DEPENDS ${WEB_PRE_JS} ${WEB_DATA_STAMP})

# Everything else of the site is copied as it is; then the service worker learns the site's
# version and files, and every file that compresses gets its gzip copy.
# It runs on every build (a second or two), so a changed page is picked up without a relink.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${WEB_SOURCE_DIR}/site/*)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_FILES} ${WEB_SITE_DIR}/
  COMMAND ${TANGRAM_WEB_PYTHON} ${WEB_SOURCE_DIR}/site_tool.py finish --site ${WEB_SITE_DIR}
  DEPENDS tangram
  COMMENT "Copying the page into ${WEB_SITE_DIR}, versioning and compressing the site")

# The browser test's check of the fetch-based HTTP client: a page program of its own, beside
# the site but not part of it.
add_executable(tangram_http_check ${WEB_SOURCE_DIR}/httpcheck/HttpCheck.cpp)
target_link_libraries(tangram_http_check PRIVATE engine tangram_warnings)
set_target_properties(tangram_http_check PROPERTIES OUTPUT_NAME http-check SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/http-check)
target_link_options(tangram_http_check PRIVATE -sENVIRONMENT=web -sFETCH=1
                    -sFETCH_SUPPORT_INDEXEDDB=0 -sALLOW_MEMORY_GROWTH=1)
add_custom_command(TARGET tangram_http_check POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SOURCE_DIR}/httpcheck/index.html ${CMAKE_BINARY_DIR}/http-check/
  COMMENT "Copying the HTTP check page")
