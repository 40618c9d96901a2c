# cmake -DNW_SOURCE_DIR=<repo> -P CheckLayering.cmake
# Fails when the core reaches into the GUI layer: a file outside the GUI folders that includes a
# Qt header, or a file of cli/ or bench/ that includes anything from app/.
# platform/system speaks D-Bus through Qt; tools/lunar_clock is a window; bench/modes measures how
# the list fill keeps the window responsive, so it is GUI code.
set(gui_folders app/ui app/naming_ui app/modes_ui app/export_ui app/fortune_ui app/main skin tools/lunar_clock platform/system
    tests/app/ui tests/app/naming_ui tests/app/modes_ui tests/app/export_ui tests/app/fortune_ui tests/tools bench/modes)
file(GLOB_RECURSE sources RELATIVE ${NW_SOURCE_DIR}
  ${NW_SOURCE_DIR}/*.h ${NW_SOURCE_DIR}/*.cpp ${NW_SOURCE_DIR}/*.inc)
set(faults "")
foreach(f ${sources})
  if(f MATCHES "^(build|\\.git)")
    continue()
  endif()
  set(in_gui FALSE)
  foreach(g ${gui_folders})
    if(f MATCHES "^${g}/")
      set(in_gui TRUE)
    endif()
  endforeach()
  file(STRINGS ${NW_SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(NOT in_gui AND line MATCHES "<Q[A-Za-z]*(/|>)")
      list(APPEND faults "${f}: ${line} (Qt outside the GUI layer)")
    endif()
    if(NOT in_gui AND f MATCHES "^(cli|bench)/" AND line MATCHES "\"app/")
      list(APPEND faults "${f}: ${line} (cli/ and bench/ use the core only)")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Layering broken:\n${text}")
endif()
