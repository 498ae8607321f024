radish_bench(NAME bench_stage
             DEPS game_stage game_debug game_climb game_meta sdk game_ui game_audio game_lang game_flow game_data test_support
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stage.cpp ${CMAKE_SOURCE_DIR}/tests/game/stage/StageTestWorld.cpp)
