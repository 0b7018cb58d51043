# A folder is a module: every .cpp directly inside it builds one library.
function(dc_module target dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

# Every .cpp in a test folder (recursively) builds one test program registered with CTest.
function(dc_tests target dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${T_DEPS} dc_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE DC_ASSETS_DIR="${DC_ASSETS_DIR}")
  gtest_discover_tests(${target} TEST_PREFIX "${target}." DISCOVERY_TIMEOUT 60 TEST_LIST ${target}_TESTS)
  dc_test_environment(${target})
endfunction()

# Every discovered test of `target` runs headless and reaches no host but this machine. Passed
# through gtest_discover_tests' PROPERTIES, a list loses all but its first entry on the way to
# the generated script, so it is set afterwards, on the list of tests that discovery leaves.
set(DC_TEST_ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DC_NET_LOOPBACK_ONLY=1)
function(dc_test_environment target)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake")
  file(WRITE "${script}"
       "if(${target}_TESTS)\n"
       "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${DC_TEST_ENVIRONMENT}]==])\n"
       "endif()\n")
  # Runs after the discovered tests' own script, which gtest_discover_tests added before.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# A layer's sources may include headers only from the listed top folders; checked on every build,
# since the shared include root would otherwise let a header of an upper layer through.
function(dc_layer_check target)
  cmake_parse_arguments(L "" "" "ALLOWED" ${ARGN})
  list(JOIN L_ALLOWED "," allowed)
  add_custom_target(${target}_layer_check
    COMMAND ${CMAKE_COMMAND} -DLAYER=${target} -DDIR=${CMAKE_CURRENT_SOURCE_DIR} -DROOT=${CMAKE_SOURCE_DIR}
            -DALLOWED=${allowed} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayer.cmake
    VERBATIM)
  add_dependencies(${target} ${target}_layer_check)
endfunction()
