# The layering check: no source of a library includes a header of a library above it, no
# library names one above it in target_link_libraries, and no rule folder builds boxes outside
# its screen/ subfolder. The layers, lowest first: base, gui, world,
# worldgen, then the rest (game, battle, magic, mapview, ui, persist, net), which are peers.
# Run as: cmake -DSRC=<source root>/src -P layering.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "layering.cmake: pass -DSRC=<source root>/src")
endif()

set(_layer_base 0)
set(_layer_gui 1)
set(_layer_world 2)
set(_layer_worldgen 3)
foreach(peer game battle magic mapview ui persist net)
  set(_layer_${peer} 4)
endforeach()
set(_folders base gui world worldgen game battle magic mapview ui persist net)

# Includes still pointing up, each to be removed with the work that moves its records.
set(_known)

set(_faults "")
foreach(folder ${_folders})
  set(_mine ${_layer_${folder}})
  file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(f ${_files})
    file(STRINGS ${SRC}/${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/([^\"]*)\".*" "\\1" _to "${line}")
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+/[^\"]*)\".*" "\\1" _header "${line}")
      if(DEFINED _layer_${_to} AND _layer_${_to} GREATER _mine)
        if("${f} includes ${_header}" IN_LIST _known)
          message(STATUS "layering: known, to be moved: ${f} includes ${_header}")
        else()
          string(APPEND _faults "  ${f} includes ${_header} (${folder} is below ${_to})\n")
        endif()
      endif()
    endforeach()
  endforeach()

  # The libraries the folder's CMakeLists.txt links.
  if(EXISTS ${SRC}/${folder}/CMakeLists.txt)
    file(READ ${SRC}/${folder}/CMakeLists.txt _cmake)
    string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" _links "${_cmake}")
    foreach(link ${_links})
      string(REGEX MATCHALL "dvh4_[a-z]+" _named "${link}")
      foreach(lib ${_named})
        string(REPLACE "dvh4_" "" _to ${lib})
        if(DEFINED _layer_${_to} AND _layer_${_to} GREATER _mine)
          if("src/${folder}/CMakeLists.txt links ${lib}" IN_LIST _known)
            message(STATUS "layering: known, to be moved: src/${folder}/CMakeLists.txt links ${lib}")
          else()
            string(APPEND _faults "  src/${folder}/CMakeLists.txt links ${lib} (${folder} is below ${_to})\n")
          endif()
        endif()
      endforeach()
    endforeach()
  endif()
endforeach()

# Rules build no boxes: outside a screen/ subfolder the rule folders reach the screen only through
# the standard dialogs, the back-fade and the frame loop's mode, never through the box headers.
set(_rulefolders world worldgen game battle magic)
set(_boxheaders gui/gui.h gui/setup.h gui/textitems.h gui/boxitems.h gui/boxkit.h gui/layout.h gui/keyinput.h
                gui/primitives.h gui/standardevents.h)
set(_boxfaults "")
foreach(folder ${_rulefolders})
  file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(f ${_files})
    if(f MATCHES "/screen/")
      continue()
    endif()
    file(STRINGS ${SRC}/${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"gui/")
    foreach(line ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" _header "${line}")
      if(_header IN_LIST _boxheaders)
        string(APPEND _boxfaults "  ${f} includes ${_header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_boxfaults)
  string(APPEND _faults "Rules build no boxes; move the screen to src/ui/ or a screen/ subfolder beside its rules:\n"
         "${_boxfaults}")
endif()

if(_faults)
  message(FATAL_ERROR "A lower library reaches up a layer; let the higher layer register a hook "
                      "(see src/game/layers.cpp) or move the function to the library whose records it "
                      "works on:\n${_faults}")
endif()
message(STATUS "layering: every include and every link points down or across the peers")
