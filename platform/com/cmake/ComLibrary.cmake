# add_com_library(<target> <file name> SOURCES <src>... [LIBS <lib>...])
#
# An in-process COM library: a loadable module under its own file name ("Mottlet.ocx"), next
# to the programs in build/<preset>/bin unless OUTPUT_DIRECTORY says otherwise. Only what the
# library exports on purpose (its four entry points) is visible outside it, so that two
# libraries never take each other's code; and nothing keeps it loaded once DllCanUnloadNow
# lets it go (no unique symbols, which would make unloading a no-op).
function(add_com_library target filename)
  cmake_parse_arguments(L "" "OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  get_filename_component(_name ${filename} NAME_WLE)
  get_filename_component(_ext ${filename} LAST_EXT)
  add_library(${target} MODULE ${L_SOURCES})
  target_link_libraries(${target} PRIVATE platform_com ${L_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${_name} SUFFIX "${_ext}"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(L_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${L_OUTPUT_DIRECTORY})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
endfunction()
