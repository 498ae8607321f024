radish_bench(NAME bench_core DEPS engine_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core.cpp)
