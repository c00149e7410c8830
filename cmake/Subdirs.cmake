# project_subdirectories(): adds every child folder that has a CMakeLists.txt, so that areas
# owned by different people never edit one shared list. A child that the top level already
# adds as an area of its own (tests/support) is left to it.
function(project_subdirectories)
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR})
  list(SORT _children)
  foreach(_child IN LISTS _children)
    file(RELATIVE_PATH _area ${PROJECT_SOURCE_DIR} ${_child})
    if(_area IN_LIST PROJECT_AREAS)
      continue()
    endif()
    if(IS_DIRECTORY ${_child} AND EXISTS ${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()
