radish_bench(NAME bench_bot SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bot.cpp)
target_compile_definitions(bench_bot PRIVATE RADISH_GAME_EXE="$<TARGET_FILE:radish-ascent>"
                                             RADISH_BENCH_DATA_DIR="${CMAKE_BINARY_DIR}/bench-data")
add_dependencies(bench_bot radish-ascent)
