radish_bench(NAME bench_ui DEPS engine_ui SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui.cpp)
