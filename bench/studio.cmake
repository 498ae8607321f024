radish_bench(NAME bench_studio DEPS game_studio game_climb engine_render engine_core test_support
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/studio.cpp)
