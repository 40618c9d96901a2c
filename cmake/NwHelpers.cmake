# nw_add_subdirectories([skip...]): add every direct subfolder that has a CMakeLists.txt.
function(nw_add_subdirectories)
  set(skip ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(child IN_LIST skip)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# nw_test_code(target): a test program's own code is compiled for a short build, not for speed:
# GoogleTest's assertions expand to much code that -O2 and full debug information take long over
# (-Og with line tables halves a window test's compile). The code under test keeps the build
# type's flags. The precompiled headers are built with the same flags, so they stay usable.
function(nw_test_code target)
  target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-Og;-g1>")
endfunction()

# nw_add_test(NAME n SOURCES a.cpp ... LIBS x ... [QT] [ENV K=V ...])
# One test executable per module, registered once with CTest.
function(nw_add_test)
  cmake_parse_arguments(T "QT" "NAME;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  # The QApplication environment comes compiled once from nw_qt_test_support; a second copy in
  # the program would make a second QApplication.
  list(FILTER T_SOURCES EXCLUDE REGEX "tests/support/qt_environment\\.cpp$")
  # Qt Test as nw_qt_test has it, so the window tests share one precompiled header.
  list(TRANSFORM T_LIBS REPLACE "^Qt6::Test$" nw_qt_test)
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE nw_test_support ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  nw_test_code(${T_NAME})
  # One precompiled header per kind of test (GoogleTest; with Qt for the window tests), built once.
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE nw_qt_test_support)
    target_precompile_headers(${T_NAME} REUSE_FROM nw_qt_test_support)
  else()
    target_precompile_headers(${T_NAME} REUSE_FROM nw_test_support)
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "NW_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "NW_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(T_QT)
    # A 1280x900 screen, the size the window is laid out for (the default offscreen screen is 800x600).
    list(APPEND env "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/offscreen_screen.json")
  endif()
  list(APPEND env ${T_ENV})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
  if(T_TIMEOUT)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  else()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# nw_library(name): a library from every .cpp/.h directly in this folder.
function(nw_library name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
