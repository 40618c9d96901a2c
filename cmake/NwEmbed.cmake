# nw_embed_text(target function file): compiles `file` (a data text) into `target` as the bytes
# returned by `std::string_view nw::embedded::<function>()`, so libraries without Qt carry their
# texts too. The file is read at configure time; editing it re-runs the configure step.
function(nw_embed_text target function file)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${function}.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} hex HEX)
  file(SIZE ${file} size)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
  set(content "// Generated from ${file}; do not edit.\n#include <string_view>\nnamespace nw::embedded {\nnamespace {\nconst unsigned char kBytes[] = {\n${bytes}0};\n}\nstd::string_view ${function}() { return {reinterpret_cast<const char*>(kBytes), ${size}}; }\n}  // namespace nw::embedded\n")
  if(EXISTS ${out})
    file(READ ${out} old)
  endif()
  if(NOT "${old}" STREQUAL "${content}")
    file(WRITE ${out} "${content}")
  endif()
  target_sources(${target} PRIVATE ${out})
endfunction()
