radish_bench(NAME bench_storage DEPS game_data SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/storage.cpp)
