# Who may depend on whom: the one table of the folders, their layer and the folders each may use.
# README.md ("How the code is laid out") describes the same table for people; layering_check
# (cmake/CheckLayering.cmake) holds the code to it, and core_without_qt to the core's half.
#
# Each entry: a folder (or a single file), its layer, then the folders it may use besides itself
# and its subfolders. A file belongs to the longest entry that holds it, so `app/ui/pages` is part
# of `app/ui` and `generation/best` is an entry of its own. `core` code has no Qt: no Qt header, no
# Qt library, and it uses core entries only; `gui` code is the Qt Widgets windows. `<core>` allows
# every core entry, `<any>` every entry.
#
# Tests follow the folder they test: `tests/<folder>/` has the layer of `<folder>` and may use every
# entry of its layer (core tests: the core only) and the shared helpers in `tests/`.
#
# Moving a folder: change its line here and its row in README.md; the check names what else breaks.
set(NW_LAYERS
  "text                 core"
  "data                 core"
  "platform             core  text"
  "calendar             core  text platform"
  "engine               core  text platform data"
  "generation           core  text engine"
  "generation/best      core  text platform calendar engine generation"
  "saved                core  text engine generation"
  "tools                core  text engine calendar"
  "net                  core  text"
  "service              core  text platform engine net service/api service/web"
  "service/api          core  text platform calendar engine generation generation/best service"
  "service/web          core  text platform engine net service service/api"
  "app/naming           core  text platform calendar engine generation generation/best saved net"
  "app/files            core  text platform"
  "app/settings         core  text platform calendar engine"
  "app/shell            core  text"
  "cli                  core  text platform calendar engine generation generation/best tools service service/api"
  "bench                core  <core>"
  "datagen              core  <core>"
  "platform/system      gui   text"
  "skin                 gui"
  "app/ui               gui   text platform engine generation tools net app/shell app/settings skin"
  "app/modes_ui         gui   text engine generation net app/ui"
  "app/best_ui          gui   text calendar engine generation generation/best saved app/settings app/ui"
  "app/naming_ui        gui   text platform engine generation saved net app/naming app/settings app/ui app/modes_ui app/best_ui"
  "app/fortune_ui       gui   text engine net app/ui"
  "app/export_ui        gui   text platform app/files app/ui"
  "app/clock_ui         gui   text platform calendar tools platform/system app/ui skin"
  "app/main             gui   text platform engine net app/files app/naming app/shell app/ui app/naming_ui app/fortune_ui app/export_ui app/clock_ui skin"
  "bench/modes          gui   <any>"
  "tests/support/qt     gui   <any>")

# nw_layer_unit(<path> <out>): the entry that holds a file or folder (relative to the source
# folder), or "" when none does. Tests are reported as the entry they test (tests/engine/x.cpp:
# engine); shared test helpers as "tests".
function(nw_layer_unit path out)
  set(best "")
  set(p "${path}")
  if(NOT p MATCHES "^tests/support/qt(/|$)" AND p MATCHES "^tests/(.*)$")
    set(p "${CMAKE_MATCH_1}")
  endif()
  foreach(entry ${NW_LAYERS})
    string(REGEX MATCH "^[^ ]+" unit "${entry}")
    if(p STREQUAL unit OR p MATCHES "^${unit}/")
      string(LENGTH "${unit}" len)
      string(LENGTH "${best}" best_len)
      if(len GREATER best_len)
        set(best "${unit}")
      endif()
    endif()
  endforeach()
  if(best STREQUAL "" AND path MATCHES "^tests(/|$)")
    set(best "tests")
  endif()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# nw_layer_of(<unit> <layer-out> <uses-out>): the layer of an entry and what it may use.
function(nw_layer_of unit layer_out uses_out)
  set(${layer_out} "" PARENT_SCOPE)
  set(${uses_out} "" PARENT_SCOPE)
  if(unit STREQUAL "tests")
    set(${layer_out} core PARENT_SCOPE)
    set(${uses_out} "<core>" PARENT_SCOPE)
    return()
  endif()
  foreach(entry ${NW_LAYERS})
    string(REGEX REPLACE " +" ";" fields "${entry}")
    list(POP_FRONT fields name layer)
    if(name STREQUAL unit)
      set(${layer_out} ${layer} PARENT_SCOPE)
      set(${uses_out} "${fields}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The core entries, for whoever needs the list (core_without_qt).
function(nw_core_units out)
  set(units "")
  foreach(entry ${NW_LAYERS})
    string(REGEX REPLACE " +" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 layer)
    if(layer STREQUAL "core")
      list(APPEND units ${name})
    endif()
  endforeach()
  set(${out} "${units}" PARENT_SCOPE)
endfunction()
