# The browser build's page around one game target: its .js, .wasm and .data
# (the content folder and the two font faces the game draws with) in `site`,
# with our page shell, the web app manifest and its icons, and a service worker
# that keeps every file, so the game plays offline once visited.

set(SNOWFRONT_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
foreach(face DejaVuSans DejaVuSans-Bold)
  # Debian's fonts-dejavu-core, which the window build finds on the system.
  find_file(SNOWFRONT_FONT_${face} ${face}.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu NO_CMAKE_FIND_ROOT_PATH
            REQUIRED)
endforeach()
find_program(SNOWFRONT_RSVG rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)

function(snowfront_web_page target site)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} OUTPUT_NAME snowfront SUFFIX .js)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  # No emscripten port: SDL and its parts are the ones scripts/web built.
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
    "SHELL:--pre-js ${SNOWFRONT_WEB_DIR}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${SNOWFRONT_FONT_DejaVuSans}@/content/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${SNOWFRONT_FONT_DejaVuSans-Bold}@/content/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SNOWFRONT_WEB_DIR}/pre.js ${content})

  set(page_files index.html manifest.webmanifest icon.svg sw.js.in)
  list(TRANSFORM page_files PREPEND ${SNOWFRONT_WEB_DIR}/)
  add_custom_command(
    OUTPUT ${site}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${SNOWFRONT_WEB_DIR} -DSITE=${site} -DRSVG=${SNOWFRONT_RSVG} -P ${SNOWFRONT_WEB_DIR}/site.cmake
    DEPENDS ${target} ${page_files} ${SNOWFRONT_WEB_DIR}/site.cmake
    COMMENT "Assembling the page in ${site}")
  add_custom_target(${target}_site ALL DEPENDS ${site}/sw.js)
endfunction()
