radish_bench(NAME bench_render DEPS engine_core engine_host engine_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render.cpp)
