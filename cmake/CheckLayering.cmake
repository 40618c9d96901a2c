# cmake -DNW_SOURCE_DIR=<repo> -P CheckLayering.cmake
# Fails when the core reaches into the GUI layer: a file outside the GUI folders that includes a
# Qt header, or a file of cli/ or bench/ that includes anything from app/.
# platform/system speaks D-Bus through Qt; app/clock_ui is a window; bench/modes measures how
# the list fill keeps the window responsive, so it is GUI code.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
# tests/support/qt_environment.cpp is the one Qt file among the shared test helpers.
set(gui_folders app/ui app/naming_ui app/modes_ui app/best_ui app/export_ui app/fortune_ui app/main skin app/clock_ui platform/system
    tests/app/ui tests/app/best_ui tests/app/naming_ui tests/app/modes_ui tests/app/export_ui tests/app/fortune_ui tests/app/clock_ui bench/modes)
set(gui_files tests/support/qt_environment.cpp)
set(faults "")

# The list is checked against the build files: a folder whose CMakeLists.txt links a Qt library
# is GUI code and must be listed above, and every listed folder must exist.
file(GLOB_RECURSE build_files RELATIVE ${NW_SOURCE_DIR} ${NW_SOURCE_DIR}/*CMakeLists.txt)
foreach(b ${build_files})
  if(b MATCHES "^(build|\\.git)" OR b STREQUAL "CMakeLists.txt")
    continue()
  endif()
  file(STRINGS ${NW_SOURCE_DIR}/${b} qt_links REGEX "Qt6::")
  get_filename_component(folder ${b} DIRECTORY)
  if(qt_links AND NOT folder IN_LIST gui_folders)
    list(APPEND faults "${folder}: links Qt but is not among the GUI folders of cmake/CheckLayering.cmake")
  endif()
endforeach()
foreach(g ${gui_folders})
  if(NOT IS_DIRECTORY ${NW_SOURCE_DIR}/${g})
    list(APPEND faults "${g}: listed as a GUI folder but does not exist")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${NW_SOURCE_DIR}
  ${NW_SOURCE_DIR}/*.h ${NW_SOURCE_DIR}/*.cpp ${NW_SOURCE_DIR}/*.inc)
foreach(f ${sources})
  if(f MATCHES "^(build|\\.git)")
    continue()
  endif()
  set(in_gui FALSE)
  if(f IN_LIST gui_files)
    set(in_gui TRUE)
  endif()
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
