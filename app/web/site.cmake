# Puts the page's own files beside the game's in SITE and writes the service
# worker, whose cache is named after every file's content: a changed file is
# fetched anew, and an unchanged site keeps its cache.
# cmake -DSOURCE=app/web -DSITE=<site folder> -DRSVG=<rsvg-convert> -P site.cmake
foreach(file index.html manifest.webmanifest icon.svg)
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()
foreach(size 192 512)
  set(icon ${SITE}/icon-${size}.png)
  if(NOT EXISTS ${icon} OR ${SOURCE}/icon.svg IS_NEWER_THAN ${icon})
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${icon} ${SOURCE}/icon.svg COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

set(files index.html snowfront.js snowfront.wasm snowfront.data manifest.webmanifest icon.svg icon-192.png icon-512.png)
set(hashes "")
set(SITE_FILES "\"./\"")
foreach(file ${files})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "the site lacks ${file}")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND SITE_FILES ", \"${file}\"")
endforeach()
string(SHA256 SITE_VERSION "${hashes}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
