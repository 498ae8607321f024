radish_bench(NAME bench_effects DEPS util engine_ui engine_render engine_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/effects.cpp)
