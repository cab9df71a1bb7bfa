# The generated-content checks decode what the generators wrote with the same libraries the
# game uses to load it.
if(TARGET test_tools)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(TOOLS_TEST_DEPS REQUIRED IMPORTED_TARGET sdl2 SDL2_image sndfile)
  find_package(nlohmann_json REQUIRED)
  target_link_libraries(test_tools PRIVATE PkgConfig::TOOLS_TEST_DEPS nlohmann_json::nlohmann_json)
  # The checks read the resource folder, so it must be built first.
  add_dependencies(test_tools pibbet_assets)
endif()
# The sound checks hold each file to its recipe's kind and loop, and measure it with the
# generator's own meter.
if(TARGET test_tools AND TARGET pibbet_soundgen)
  target_link_libraries(test_tools PRIVATE pibbet_soundgen)
endif()
