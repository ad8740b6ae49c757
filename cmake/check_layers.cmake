# Fails when a source file includes a header of a layer above its own, or of a sibling layer.
# The rooms' libraries make most such edges fail to link; this also catches the ones that only
# use a header. Run as: cmake -DROOT=<source dir> [-DSTAMP=<file>] [-DPENDING=<edges>] -P check_layers.cmake
#
cmake_policy(SET CMP0057 NEW)

# Layers from the bottom; a folder is matched by its longest prefix. Layers on one line are
# siblings (a|b): neither includes the other.
set(layers
  "engine"
  "platform|content"
  "progress/keys"
  "shell"
  "progress/model"
  "services"
  "board|progress"
  "tutorial"
  "app")
# Edges that still run against the order, as "from>to" layer pairs, until they are taken apart
# (none now). -DPENDING=a>b,c>d gives another list.
set(pending "")
if(DEFINED PENDING)
  string(REPLACE "," ";" pending "${PENDING}")
endif()

set(rank 0)
set(names)
foreach(line ${layers})
  string(REPLACE "|" ";" line_names "${line}")
  foreach(name ${line_names})
    set(rank_of_${name} ${rank})
    list(APPEND names ${name})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
# Longest first, so that progress/model wins over progress.
list(SORT names COMPARE NATURAL ORDER DESCENDING)

function(layer_of path out)
  set(found "")
  set(best 0)
  foreach(name ${names})
    string(LENGTH "${name}/" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    if(head STREQUAL "${name}/" AND len GREATER best)
      set(found ${name})
      set(best ${len})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults 0)
set(edges 0)
set(pending_seen)
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
     ${ROOT}/content/*.h ${ROOT}/content/*.cpp ${ROOT}/shell/*.h ${ROOT}/shell/*.cpp
     ${ROOT}/progress/*.h ${ROOT}/progress/*.cpp ${ROOT}/services/*.h ${ROOT}/services/*.cpp
     ${ROOT}/board/*.h ${ROOT}/board/*.cpp ${ROOT}/tutorial/*.h ${ROOT}/tutorial/*.cpp
     ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
foreach(source ${sources})
  layer_of("${source}" from)
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    layer_of("${header}" to)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    math(EXPR edges "${edges} + 1")
    if(rank_of_${to} LESS rank_of_${from})
      continue()
    endif()
    if("${from}>${to}" IN_LIST pending)
      list(APPEND pending_seen "${from}>${to}")
      continue()
    endif()
    message(SEND_ERROR "${source} includes ${header}: ${to} is not below ${from}")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()
# A pending edge that is gone must leave the list, so that it cannot come back unseen.
foreach(edge ${pending})
  if(NOT edge IN_LIST pending_seen)
    message(SEND_ERROR "no include runs ${edge} any more; remove it from the pending edges")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layer order")
endif()
if(STAMP)
  file(WRITE ${STAMP} "${edges} room-to-room includes, all downwards\n")
endif()
