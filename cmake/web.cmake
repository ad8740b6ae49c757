# The web target: emscripten, with every library built from Debian's sources into
# TESS_WEB_PREFIX by scripts/web-deps.sh. The libraries are linked by path (emscripten rewrites
# -lSDL2_mixer and friends into its own downloaded ports, which this build never uses), under
# the same target names as the native build so the rooms' CMake files stay as they are.
if(NOT TESS_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DTESS_WEB_PREFIX=<prefix from scripts/web-deps.sh>")
endif()

function(tess_web_library name)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(f ${ARG_FILES})
    list(APPEND paths ${TESS_WEB_PREFIX}/lib/${f})
  endforeach()
  set(includes)
  foreach(i ${ARG_INCLUDES})
    list(APPEND includes ${TESS_WEB_PREFIX}/${i})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

tess_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES include/SDL2)
tess_web_library(SDL2_ttf::SDL2_ttf FILES libSDL2_ttf.a libharfbuzz.a libfreetype.a libz.a INCLUDES include/SDL2)
tess_web_library(SDL2_mixer::SDL2_mixer FILES libSDL2_mixer.a INCLUDES include/SDL2)
tess_web_library(pugixml::pugixml FILES libpugixml.a INCLUDES include)
tess_web_library(PNG::PNG FILES libpng16.a libz.a INCLUDES include)
tess_web_library(SQLite::SQLite3 FILES libsqlite3.a INCLUDES include)
tess_web_library(nlohmann_json::nlohmann_json INCLUDES include)

# The game's code at -Os: with the browser's own exceptions a drag at 4x CPU slowdown costs the
# game no more work per frame than -O2 with emscripten's exceptions did, and the page is a tenth
# smaller. At -Oz a drag had
# three to five times as many tasks over 50 ms. Built for size only in part it gains little:
# emcc keeps -Os's small inlining even when -O2 follows, and the engine and the board are most
# of the code.
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# emscripten's own SDL ports stay off: the headers above are Debian's. Exceptions are the
# browser's own: emscripten's JavaScript ones wrap every call that may throw in a call through
# the page's script, which made the game's code a fifth larger and every such call slower.
add_compile_options(-fwasm-exceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
