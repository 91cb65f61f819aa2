# The browser build's page: index.html, index.js, index.wasm and index.data (the
# content, the sounds and icons made at build time, the interface fonts) in SINKHOLE_WEB_PAGE_DIR.
set(SINKHOLE_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}" CACHE PATH "where make web puts the page")
set(dejavu /usr/share/fonts/truetype/dejavu)
set(dosis /usr/share/fonts/opentype/dosis)
set(web_dir ${CMAKE_SOURCE_DIR}/packaging/web)

# Packaged at the paths the game looks in: /content, /sounds and /icons beside it, the fonts
# where Debian keeps them.
set(web_files
  "${SINKHOLE_CONTENT_DIR}@/content"
  "${SINKHOLE_SOUND_DIR}@/sounds"
  "${SINKHOLE_ICON_DIR}@/icons"
  "${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf"
  "${dosis}/Dosis-ExtraBold.otf@${dosis}/Dosis-ExtraBold.otf")
set(web_preload)
foreach(f IN LISTS web_files)
  list(APPEND web_preload "SHELL:--preload-file ${f}")
endforeach()

set_target_properties(sinkhole PROPERTIES OUTPUT_NAME index SUFFIX .html
                                          RUNTIME_OUTPUT_DIRECTORY "${SINKHOLE_WEB_PAGE_DIR}")
target_link_options(sinkhole PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web
  # emscripten's functions that SDL's audio calls (the first gesture resumes the audio context);
  # from a file, as CMake cannot pass a $ through.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-functions.json
  # This emscripten's HTML minifier is broken.
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/pre.js"
  ${web_preload})
# Relink when the page or anything packaged changes.
set_property(TARGET sinkhole APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/shell.html ${web_dir}/pre.js ${SINKHOLE_SOUND_DIR}/sounds.stamp ${SINKHOLE_ICON_DIR}/icons.stamp
  ${CMAKE_BINARY_DIR}/content.stamp)
