# One library per layer; a layer links only the layers below it, so an include that
# points up fails to build.
function(pibbet_layer name)
  cmake_parse_arguments(L "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/layer_${name}_empty.cpp)
    file(WRITE ${stub} "// layer ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()

# One test program per folder of tests/.
function(pibbet_test_program name)
  cmake_parse_arguments(T "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(test_${name} ${found})
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # The shared test main makes every program headless and points it at the built assets and
  # the fixtures, however it is started.
  target_link_libraries(test_${name} PRIVATE ${T_LINKS} pibbet_test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST)
endfunction()
