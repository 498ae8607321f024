radish_bench(NAME bench_host DEPS engine_host SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/host.cpp)
