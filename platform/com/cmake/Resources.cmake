# add_resources(<target> SCRIPT <script.cpp> [SOURCES <more.cpp>...] [FILES <file>...] [LIBS <lib>...])
#
# Builds the resource script (which defines describeResources(platform::com::ResourceScript&))
# into a small program, runs it at build time with FILES handed over, and compiles the packed
# resources into <target>'s ".platform_rsrc" section. SOURCES and LIBS are what the script
# needs besides itself and platform_com (for instance the C++ description of a type library).
function(add_resources target)
  cmake_parse_arguments(R "" "SCRIPT" "SOURCES;FILES;LIBS" ${ARGN})
  if(NOT R_SCRIPT)
    message(FATAL_ERROR "add_resources(${target}): SCRIPT is required")
  endif()
  get_property(_done TARGET ${target} PROPERTY PLATFORM_RESOURCES SET)
  if(_done)
    message(FATAL_ERROR "add_resources(${target}): a target has one resource script")
  endif()
  set_property(TARGET ${target} PROPERTY PLATFORM_RESOURCES ON)

  set(_gen ${target}_resources)
  add_executable(${_gen} ${R_SCRIPT} ${R_SOURCES} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../ResourceCompiler.cpp)
  target_link_libraries(${_gen} PRIVATE platform_com ${R_LIBS})
  set_target_properties(${_gen} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/resources)

  set(_files)
  foreach(_f IN LISTS R_FILES)
    get_filename_component(_abs ${_f} ABSOLUTE)
    list(APPEND _files ${_abs})
  endforeach()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/resources/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${_gen}> ${_out} ${_files}
    DEPENDS ${_gen} ${_files}
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${_out})
endfunction()
