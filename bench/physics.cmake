radish_bench(NAME bench_physics DEPS engine_physics engine_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics.cpp)
