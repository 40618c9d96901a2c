# Build configuration: each value is a cache variable with a working default and can be
# overridden at run time by an environment variable of the same name (see text/config.h).
set(NW_CONFIG_LIST "")

macro(nw_config name default doc)
  set(${name} "${default}" CACHE STRING "${doc}")
  list(APPEND NW_CONFIG_LIST ${name})
endmacro()

# Add entries here; each one becomes nw::config::Value("NAME").
nw_config(NW_HOME_PAGE "http://www.example.com/nameworkbench/" "The product's home page, opened by the toolbar and the contact window")
nw_config(NW_CHAT_LINK "http://www.example.com/nameworkbench/chat" "Instant-messaging chat link behind the contact window's picture")
nw_config(NW_FILE_VERSION "${PROJECT_VERSION}.0" "Version the program reports as its file version")

function(nw_write_config)
  set(body "")
  foreach(name ${NW_CONFIG_LIST})
    string(REPLACE "\\" "\\\\" v "${${name}}")
    string(REPLACE "\"" "\\\"" v "${v}")
    string(APPEND body "    {\"${name}\", \"${v}\"},\n")
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/nw_config_defaults.h.in ${CMAKE_BINARY_DIR}/generated/nw_config_defaults.h @ONLY)
endfunction()

nw_write_config()
