# The page: the game, its assets and the two fonts preloaded at the paths the game reads, the
# data directory on IndexedDB, and a shell page of our own (Debian's emscripten cannot minify
# its own). A second build of the same game for node runs the scenario scripts on the real
# file system.
set(TESS_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_common
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    # SDL's audio needs these JS helpers; the names start with $, which no shell quoting
    # survives, so they come from a file.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json
    # The linker's own pass at -O2: as small as at -Oz once compressed, and it inlines more.
    -O2)

add_executable(tessellane tessellane_main.cpp web_main.cpp)
target_link_libraries(tessellane PRIVATE tess_game)
set_target_properties(tessellane PROPERTIES SUFFIX ".html")
add_dependencies(tessellane web_fonts)
# The fonts are cut down to what the game's texts use: ASCII, Latin-1 and Latin Extended-A for
# names, punctuation, the euro and the minus, and the signs the game draws as text: the arrows
# (back, undo, redo), the D-pad's triangles and square, the ticks and crosses. The glyphs kept,
# their hinting and kerning are the system fonts' own, so text draws as on the desktop.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(TESS_WEB_UNICODES "U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2190-2193,U+21B6-21B7,U+2212,U+25A0-25A1,U+25B2-25C1,U+2713-2718")
# SHELL: keeps each flag with its value (CMake drops repeated options otherwise).
set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
set(subset_fonts)
foreach(font ${TESS_WEB_FONTS})
  get_filename_component(font_name ${font} NAME)
  set(subset ${CMAKE_BINARY_DIR}/fonts/${font_name})
  add_custom_command(OUTPUT ${subset}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
                     COMMAND ${PYFTSUBSET} ${font} --unicodes=${TESS_WEB_UNICODES} --layout-features=* --hinting
                             --notdef-outline --output-file=${subset}
                     DEPENDS ${font} VERBATIM)
  list(APPEND subset_fonts ${subset})
  list(APPEND preload "SHELL:--preload-file ${subset}@${font}")
endforeach()
add_custom_target(web_fonts DEPENDS ${subset_fonts})
target_link_options(tessellane PRIVATE ${web_common} ${preload} -lidbfs.js -sMINIFY_HTML=0
                    --shell-file ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html
                    -sEXPORTED_RUNTIME_METHODS=@${CMAKE_CURRENT_SOURCE_DIR}/web/runtime_methods.json -sEXIT_RUNTIME=0)
target_compile_definitions(tessellane PRIVATE TESS_WEB_PAGE=1)
set_property(TARGET tessellane APPEND PROPERTY LINK_DEPENDS ${subset_fonts} ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html
             ${CMAKE_CURRENT_SOURCE_DIR}/web/runtime_methods.json ${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json
             ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest
             ${CMAKE_CURRENT_SOURCE_DIR}/web/finish_page.mjs)
# Icons, manifest, service worker, the page's file sizes and the compressed copies.
find_program(NODE node REQUIRED)
add_custom_command(TARGET tessellane POST_BUILD
                   COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/finish_page.mjs $<TARGET_FILE_DIR:tessellane>
                           ${CMAKE_CURRENT_SOURCE_DIR}/web ${CMAKE_SOURCE_DIR}/assets ${PROJECT_VERSION}
                   VERBATIM)

add_executable(tessellane-node tessellane_main.cpp web_main.cpp)
target_link_libraries(tessellane-node PRIVATE tess_game)
set_target_properties(tessellane-node PROPERTIES SUFFIX ".js")
target_link_options(tessellane-node PRIVATE ${web_common} -sNODERAWFS=1 -sEXIT_RUNTIME=1)
