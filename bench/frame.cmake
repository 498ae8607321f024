radish_bench(NAME bench_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/frame.cpp
             DEPS game_bot game_debug game_flow game_stage game_climb game_meta game_ui game_lang game_audio sdk
                  engine_core engine_host engine_render engine_ui engine_physics engine_anim engine_audio)
target_compile_definitions(bench_frame PRIVATE
  RADISH_CONTENT_DIR="${RADISH_CONTENT_DIR}"
  RADISH_GENERATED_CONTENT_DIR="${RADISH_GENERATED_CONTENT_DIR}")
add_dependencies(bench_frame radish_bodies)
