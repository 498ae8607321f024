radish_bench(NAME bench_audio DEPS engine_audio engine_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/audio.cpp)
