# The layering check: no source of a library includes a header of a library above it, no library
# names one above it in target_link_libraries, and no rule folder builds boxes outside its screen/
# subfolder. The layers, lowest first: base, gui, world, worldgen, then the rest (game, battle,
# magic, mapview, ui, persist, net), which are peers; the peers reach each other without a circle.
# The content library (the tables of the top CMakeLists.txt's dvh4_content) stands with world,
# whichever folder its sources lie in. No source of the project includes by a relative path
# ("../game/..."), which would hide such a reach.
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

get_filename_component(_root ${SRC} DIRECTORY)

# Notes that peer from reaches peer to (for the circle check), with the first include or link that
# shows it.
macro(_notereach from to why)
  if(_layer_${from} EQUAL 4 AND DEFINED _layer_${to} AND _layer_${to} EQUAL 4 AND NOT "${to}" STREQUAL "${from}")
    if(NOT DEFINED _why_${from}_${to})
      set(_why_${from}_${to} "${why}")
      list(APPEND _reach_${from} ${to})
    endif()
  endif()
endmacro()

# The sources of the content library, relative to the source root.
set(_content)
if(EXISTS ${_root}/CMakeLists.txt)
  file(READ ${_root}/CMakeLists.txt _top)
  string(REGEX MATCH "add_library\\(dvh4_content[^)]*\\)" _contentlib "${_top}")
  string(REGEX MATCHALL "src/[a-z]+/[A-Za-z0-9_]+\\.cpp" _content "${_contentlib}")
endif()

set(_faults "")
foreach(folder ${_folders})
  file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(f ${_files})
    set(_mine ${_layer_${folder}})
    set(_lib ${folder})
    if("src/${f}" IN_LIST _content)
      set(_mine ${_layer_world})
      set(_lib "the content library")
    endif()
    file(STRINGS ${SRC}/${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/([^\"]*)\".*" "\\1" _to "${line}")
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+/[^\"]*)\".*" "\\1" _header "${line}")
      if(DEFINED _layer_${_to} AND _layer_${_to} GREATER _mine)
        if("${f} includes ${_header}" IN_LIST _known)
          message(STATUS "layering: known, to be moved: ${f} includes ${_header}")
        else()
          string(APPEND _faults "  ${f} includes ${_header} (${_lib} is below ${_to})\n")
        endif()
      endif()
      _notereach(${folder} ${_to} "src/${f} includes ${_header}")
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
        _notereach(${folder} ${_to} "src/${folder}/CMakeLists.txt links ${lib}")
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

# Circles between the peers: a peer that reaches itself through the others. Each step of the first
# circle found from it is shown with the include or link that makes it.
set(_peers game battle magic mapview ui persist net)
foreach(start ${_peers})
  # Breadth-first from start, remembering the step that first reached each peer.
  set(_seen)
  set(_queue ${start})
  set(_circle "")
  while(_queue AND NOT _circle)
    list(POP_FRONT _queue _at)
    foreach(_next ${_reach_${_at}})
      if(_next STREQUAL start)
        # Walk back from _at to start.
        set(_circle "    ${_why_${_at}_${start}}\n")
        set(_back ${_at})
        while(NOT _back STREQUAL start)
          set(_prev ${_from_${start}_${_back}})
          string(PREPEND _circle "    ${_why_${_prev}_${_back}}\n")
          set(_back ${_prev})
        endwhile()
        break()
      endif()
      if(NOT _next IN_LIST _seen)
        list(APPEND _seen ${_next})
        set(_from_${start}_${_next} ${_at})
        list(APPEND _queue ${_next})
      endif()
    endforeach()
  endwhile()
  if(_circle)
    string(APPEND _faults "  ${start} reaches itself through the other peers:\n${_circle}")
  endif()
endforeach()

# Includes by relative paths anywhere in the project's sources.
file(GLOB_RECURSE _all RELATIVE ${_root} ${_root}/src/*.h ${_root}/src/*.cpp ${_root}/tests/*.h ${_root}/tests/*.cpp
     ${_root}/bench/*.h ${_root}/bench/*.cpp ${_root}/tools/*.h ${_root}/tools/*.cpp)
foreach(f ${_all})
  file(STRINGS ${_root}/${f} _relative REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\.?/")
  foreach(line ${_relative})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" _header "${line}")
    string(APPEND _faults "  ${f} includes ${_header} by a relative path (name it from src/ or tests/)\n")
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "A library reaches up a layer, peers reach each other in a circle, or a source "
                      "includes by a relative path. Let the higher layer register a hook (see "
                      "src/game/layers.cpp) or move the function to the library whose records it works "
                      "on:\n${_faults}")
endif()
message(STATUS "layering: every include and every link points down or across the peers, without a circle")
