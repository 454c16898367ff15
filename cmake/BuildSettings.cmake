# Settings of a build that are not code: the record key, the attribution
# tokens of the milestone levels and the addresses of the game's web pages.
# Each is a cache variable with a working default; override one with
# -D<NAME>=<value>. They are written into build_settings.h in the build tree,
# which only the .cpp files that need a setting include (target
# tumblecomb_build_settings).

# Saved records are readable only under the key they were written with: a
# build that must read existing records keeps their key.
set(TUMBLECOMB_RECORD_KEY "hX7#comb@Tumb1e9q" CACHE STRING "Record key: 17 printable ASCII characters")

set(TUMBLECOMB_PRIVACY_URL "https://tumblecomb.example/privacy" CACHE STRING "Privacy policy page")
set(TUMBLECOMB_TERMS_URL "https://tumblecomb.example/terms" CACHE STRING "Terms of service page")

# One attribution token per milestone level, sent once when that level is
# first won: level, then its default token.
set(_tumblecomb_token_defaults
  2 k3v9qa    5 m1x7rd    10 p8c2wn   15 t4h6zb   20 a9e3ul   35 r2y8fk
  60 w7n1sd   100 c5q4jo  140 e8u2gi  200 h3b7vm  300 z6k9tp  400 n4r1ex
  500 d2j5wa  600 u9m3cl  700 g1s8yq  800 q7f4nh  900 b5w2ot  1000 y8d6ri
  1100 j3p9ke 1200 s6g1xz 1300 f4t7mu 1400 l2a5vc)

set(TUMBLECOMB_LEVEL_TOKENS "")
list(LENGTH _tumblecomb_token_defaults _count)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET _tumblecomb_token_defaults ${_i} _level)
  list(GET _tumblecomb_token_defaults ${_j} _token)
  set(TUMBLECOMB_ATTRIBUTION_TOKEN_LEVEL_${_level} "${_token}" CACHE STRING "Attribution token of level ${_level}")
  set(_value "${TUMBLECOMB_ATTRIBUTION_TOKEN_LEVEL_${_level}}")
  if(NOT _value MATCHES "^[a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9]$")
    message(FATAL_ERROR "TUMBLECOMB_ATTRIBUTION_TOKEN_LEVEL_${_level} must be 6 lower-case letters or digits")
  endif()
  string(APPEND TUMBLECOMB_LEVEL_TOKENS "    {${_level}, \"${_value}\"},\n")
endforeach()

# The key is checked, never printed.
string(LENGTH "${TUMBLECOMB_RECORD_KEY}" _key_length)
if(NOT _key_length EQUAL 17 OR NOT TUMBLECOMB_RECORD_KEY MATCHES "^[ -~]+$"
   OR TUMBLECOMB_RECORD_KEY MATCHES "[\"\\\\]")
  message(FATAL_ERROR "TUMBLECOMB_RECORD_KEY must be 17 printable ASCII characters, without quote or backslash")
endif()
foreach(_url TUMBLECOMB_PRIVACY_URL TUMBLECOMB_TERMS_URL)
  if(NOT ${_url} MATCHES "^https://[^\"\\\\ ]+$")
    message(FATAL_ERROR "${_url} must be an https:// address")
  endif()
endforeach()

configure_file("${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in" "${CMAKE_BINARY_DIR}/generated/build_settings.h" @ONLY)
if(NOT TARGET tumblecomb_build_settings)
  add_library(tumblecomb_build_settings INTERFACE)
  target_include_directories(tumblecomb_build_settings INTERFACE "${CMAKE_BINARY_DIR}/generated")
endif()
