add_executable(startup_floor ${CMAKE_CURRENT_SOURCE_DIR}/startup_floor.cpp)
target_link_libraries(startup_floor PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
radish_warnings(startup_floor)

radish_bench(NAME bench_startup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/startup.cpp DEPS PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
target_compile_definitions(bench_startup PRIVATE RADISH_GAME_EXE="$<TARGET_FILE:radish-ascent>"
                                                 RADISH_FLOOR_EXE="$<TARGET_FILE:startup_floor>"
                                                 RADISH_BENCH_DATA_DIR="${CMAKE_BINARY_DIR}/bench-data")
add_dependencies(bench_startup radish-ascent startup_floor)
