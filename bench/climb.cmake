radish_bench(NAME bench_climb DEPS game_climb SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/climb.cpp)
target_compile_definitions(bench_climb PRIVATE
  RADISH_CONTENT_DIR="${RADISH_CONTENT_DIR}"
  RADISH_GENERATED_CONTENT_DIR="${RADISH_GENERATED_CONTENT_DIR}"
  RADISH_CLIMB_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures/climb")
