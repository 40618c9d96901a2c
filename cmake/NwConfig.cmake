# Build configuration: each value is a cache variable with a working default and can be
# overridden at run time by an environment variable of the same name (see text/config.h).
set(NW_CONFIG_LIST "")

macro(nw_config name default doc)
  set(${name} "${default}" CACHE STRING "${doc}")
  list(APPEND NW_CONFIG_LIST ${name})
endmacro()

# Add entries here; each one becomes nw::config::Value("NAME").
nw_config(NW_HOME_PAGE "http://www.example.com/nameworkbench/" "The product's home page, opened by the toolbar and the contact window")
nw_config(NW_SEARCH_ADDRESS "https://www.baidu.com/s" "Web search page the poetry page opens for a name (http or https only)")
nw_config(NW_CHAT_LINK "http://www.example.com/nameworkbench/chat" "Instant-messaging chat link behind the contact window's picture")
nw_config(NW_FILE_VERSION "${PROJECT_VERSION}.0" "Version the program reports as its file version")

# The remote query service. The key is shared by the program and the service: six two-digit
# numbers separated by commas. Its default lives here only.
nw_config(NW_QUERY_KEY "27,53,08,61,14,39" "Key of the query scrambler, shared with the query service")
nw_config(NW_QUERY_SERVICE_BASE "http://127.0.0.1:8766/shujuku/" "Folder address of the query service")
# What the service's sys table tells the update check: the newest version text (compared with the
# last three bytes of the file version) and the address to open for an update.
string(LENGTH "${NW_FILE_VERSION}" _nw_fv_len)
math(EXPR _nw_fv_from "${_nw_fv_len} - 3")
if(_nw_fv_from LESS 0)
  set(_nw_fv_from 0)
endif()
string(SUBSTRING "${NW_FILE_VERSION}" ${_nw_fv_from} -1 _nw_newest)
nw_config(NW_UPDATE_NEWEST "${_nw_newest}" "Newest version text the query service announces")
nw_config(NW_UPDATE_ADDRESS "http://127.0.0.1:8766/" "Address the update check opens when the user agrees")
nw_config(NW_KNOWLEDGE_SITE "http://127.0.0.1:8766" "Base address of the naming-knowledge pages (/P20090828/...)")

# The services of the online fortune tools: http base addresses, each followed by the tool's path.
# All default to our own query service, which answers every tool's path.
nw_config(NW_NAME_TEST_SERVICE "http://127.0.0.1:8766" "Base address of the name test (/name2.php)")
nw_config(NW_FORTUNE_SERVICE "http://127.0.0.1:8766" "Base address of the fingerprint, number-luck and boy-or-girl pages (/yuce/...)")
nw_config(NW_PAIRING_SERVICE "http://127.0.0.1:8766" "Base address of the blood-type and constellation pairings")
nw_config(NW_ZODIAC_PAIRING_SERVICE "http://127.0.0.1:8766" "Base address of the zodiac pairing (/shengxiaopeidui.asp)")
nw_config(NW_POEM_SERVICE "http://127.0.0.1:8766" "Base address of the acrostic poem maker (/baiduapp/cts.php)")
nw_config(NW_KNOWLEDGE_SITE "http://127.0.0.1:8766" "Base address of the naming-knowledge pages (/P20090828/...)")
# The three identifiers the blood-type pairing sends in its query: an application id of 16
# hexadecimal digits, a user number of 10 digits and a signature of 32 hexadecimal digits.
nw_config(NW_BLOOD_APP_ID "0000000000000000" "Application id of the blood-type query (16 hex digits)")
nw_config(NW_BLOOD_USER "0000000000" "User number of the blood-type query (10 digits)")
nw_config(NW_BLOOD_SIGNATURE "00000000000000000000000000000000" "Signature of the blood-type query (32 hex digits)")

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
