# A run-time loaded module keeps its plain name ("gui.so" or "gui.dll", not "libgui.so").
function(marlin_module target)
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "${MARLIN_MODULE_SUFFIX}")
endfunction()

# A GoogleTest program, registered with CTest. Tests run from the source folder of the test so
# that data next to it is found by relative path.
function(marlin_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # A cross-built program is listed when CTest starts (under the emulator), not at build time.
  if(CMAKE_CROSSCOMPILING)
    set(discovery PRE_TEST)
  else()
    set(discovery POST_BUILD)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE ${discovery})
  # Headless: no display and no sound card needed. The environment is set from a script that
  # CTest reads after the discovered test list, because the discovery would split a list value.
  set(environment "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  if(MARLIN_TEST_SANITIZER_ENV)
    list(APPEND environment "${MARLIN_TEST_SANITIZER_ENV}")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake")
  file(WRITE "${script}"
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
