# project_gui_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [ENVIRONMENT ...]
#                  [WINDOW_MANAGER] [SCREEN <W>x<H>x<depth>])
# A GoogleTest program of real windows. Each of its tests becomes a CTest test labelled `gui`
# that starts a virtual display of its own (Xvfb on a free display number, so tests run side by
# side), with a window manager when WINDOW_MANAGER is given; the screen is 1024x768x24 unless
# SCREEN says otherwise. The program links platform/desktop/testing (GuiTest.h).
function(project_gui_test name)
  cmake_parse_arguments(T "WINDOW_MANAGER" "SCREEN" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} platform_desktop_testing
    GTest::gmock GTest::gtest_main)
  set(_runner ${PROJECT_SOURCE_DIR}/platform/desktop/testing/run-on-xvfb)
  if(T_WINDOW_MANAGER)
    list(APPEND _runner --wm)
  endif()
  if(T_SCREEN)
    list(APPEND _runner --screen ${T_SCREEN})
  endif()
  list(APPEND _runner --)
  # CTest runs every test (and the listing of the tests) through the runner.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR "${_runner}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
  # List-valued properties are set once the tests are known (see cmake/Testing.cmake).
  # No leak check at the exit of a real-window program: LeakSanitizer's tracer can crash while
  # GTK's and GStreamer's threads still run, failing a test that passed. The headless tests of
  # the same code keep the leak check.
  string(REPLACE "detect_leaks=1" "detect_leaks=0" _env "${PROJECT_TEST_ENVIRONMENT}")
  set(_env ${_env} ${T_ENVIRONMENT})
  set(_labels gui ${T_LABELS})
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    ENVIRONMENT \"${_env}\"\n"
    "    LABELS \"${_labels}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
endfunction()
