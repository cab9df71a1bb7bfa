# The layers of src/, lowest first, and which layers each one may use directly. The library
# targets and the include check (cmake/check_layers.cmake) both read this one table.
set(PIBBET_LAYERS platform core services frame widgets world play editor community screens)
set(PIBBET_USES_platform "")
set(PIBBET_USES_core platform)
set(PIBBET_USES_services core)
set(PIBBET_USES_frame services)
set(PIBBET_USES_widgets frame)
set(PIBBET_USES_world services)
set(PIBBET_USES_play world widgets)
set(PIBBET_USES_editor play)
set(PIBBET_USES_community play)
set(PIBBET_USES_screens play)

# PIBBET_BELOW_<layer>: every layer it reaches through the table, itself included.
foreach(layer ${PIBBET_LAYERS})
  set(below ${layer})
  foreach(used ${PIBBET_USES_${layer}})
    list(APPEND below ${PIBBET_BELOW_${used}})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(PIBBET_BELOW_${layer} ${below})
endforeach()

# Writes the table for the include check, one "layer: allowed layers" line each.
function(pibbet_write_layer_table file)
  set(text "")
  foreach(layer ${PIBBET_LAYERS})
    string(APPEND text "${layer}:${PIBBET_BELOW_${layer}}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# One library per layer, named pibbet_<layer>. Its include root holds links to its own folder
# and to the folders of the layers below it, and nothing else, so an include that points up
# does not compile. PRIVATE_LINKS are the outside libraries the layer wraps; only the
# layer's own sources see their headers.
function(pibbet_layer layer)
  cmake_parse_arguments(L "" "" "PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/layer_${layer}_empty.cpp)
    file(WRITE ${stub} "// the ${layer} layer has no sources yet\n")
    set(sources ${stub})
  endif()
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(reached ${PIBBET_BELOW_${layer}})
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${reached})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${reached} ${root}/${reached} SYMBOLIC)
    endif()
  endforeach()
  add_library(pibbet_${layer} STATIC ${sources})
  target_include_directories(pibbet_${layer} PUBLIC ${root})
  set(layer_links)
  foreach(used ${PIBBET_USES_${layer}})
    list(APPEND layer_links pibbet_${used})
  endforeach()
  target_link_libraries(pibbet_${layer} PUBLIC ${layer_links} ${L_PUBLIC_LINKS}
                        PRIVATE ${L_PRIVATE_LINKS})
endfunction()

# One test program per folder of tests/, built against one layer and those below it.
function(pibbet_test_program name)
  cmake_parse_arguments(T "" "" "LINKS;PROPERTIES" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(test_${name} ${found})
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # The shared test main makes every program headless and points it at the built assets and
  # the fixtures, however it is started.
  target_link_libraries(test_${name} PRIVATE ${T_LINKS} pibbet_test_common pibbet_test_main
                        GTest::gtest GTest::gmock)
  if(T_PROPERTIES)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${T_PROPERTIES})
  else()
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
