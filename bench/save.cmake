radish_bench(NAME bench_save DEPS game_data SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/save.cpp)
