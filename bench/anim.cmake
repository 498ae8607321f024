radish_bench(NAME bench_anim DEPS engine_anim engine_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/anim.cpp)
