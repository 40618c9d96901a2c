# The Qt-free code spends about a second of each compile parsing the standard library's headers:
# one precompiled header of the common ones serves every target that has none of its own and
# does not use Qt (the window code has cmake/QtPch.cmake, the tests tests/support). Applied at the
# end of configuring, so a new library gets it without asking.
# An empty source: the target exists only to build the header.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/generated/core_pch.cpp)
  file(WRITE ${CMAKE_BINARY_DIR}/generated/core_pch.cpp "")
endif()
add_library(nw_core_pch OBJECT ${CMAKE_BINARY_DIR}/generated/core_pch.cpp)
target_precompile_headers(nw_core_pch PRIVATE
  <algorithm> <array> <atomic> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <unordered_map>
  <utility> <vector>)

function(nw_apply_core_pch)
  nw_targets_of(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    if(t STREQUAL "nw_core_pch")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reuse)
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    set(cxx FALSE)
    set(other FALSE)
    foreach(s ${sources})
      if(s MATCHES "\\.cpp$")
        set(cxx TRUE)
      elseif(s MATCHES "\\.(c|qrc)$" OR s MATCHES "^\\$<")
        set(other TRUE)
      endif()
    endforeach()
    nw_link_closure(${t} closure)
    list(FILTER closure INCLUDE REGEX "^Qt6::")
    get_target_property(automoc ${t} AUTOMOC)
    if(NOT cxx OR other OR closure OR automoc)
      continue()
    endif()
    target_precompile_headers(${t} REUSE_FROM nw_core_pch)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL nw_apply_core_pch)
