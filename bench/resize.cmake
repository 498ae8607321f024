radish_bench(NAME bench_resize DEPS engine_core engine_host engine_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resize.cpp)
target_compile_definitions(bench_resize PRIVATE
  RADISH_CONTENT_DIR="${RADISH_CONTENT_DIR}"
  RADISH_GENERATED_CONTENT_DIR="${RADISH_GENERATED_CONTENT_DIR}")
add_dependencies(bench_resize radish_bodies)
