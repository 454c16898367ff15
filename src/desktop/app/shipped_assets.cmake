# The shipped assets beside the build output: every file under assets/
# (except the art sources, which the art step turns into atlases there) is
# copied to the build folder's assets/, so that a program in the build
# folder finds one assets folder holding both. Copies, not links: resources
# must resolve inside the folder they are found in. Changing a file copies
# it again; adding one reconfigures.
set(SHIPPED_SOURCE "${CMAKE_SOURCE_DIR}/assets")
set(SHIPPED_OUT "${CMAKE_BINARY_DIR}/assets")
file(GLOB_RECURSE SHIPPED_FILES CONFIGURE_DEPENDS "${SHIPPED_SOURCE}/*")
set(SHIPPED_OUTPUTS "")
foreach(file IN LISTS SHIPPED_FILES)
  file(RELATIVE_PATH rel "${SHIPPED_SOURCE}" "${file}")
  if(rel MATCHES "^art/")
    continue()
  endif()
  add_custom_command(OUTPUT "${SHIPPED_OUT}/${rel}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${file}" "${SHIPPED_OUT}/${rel}"
    DEPENDS "${file}"
    VERBATIM)
  list(APPEND SHIPPED_OUTPUTS "${SHIPPED_OUT}/${rel}")
endforeach()
add_custom_target(shipped_assets ALL DEPENDS ${SHIPPED_OUTPUTS})
