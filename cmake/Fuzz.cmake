# libFuzzer targets, clang only: -DRADISH_FUZZ=ON instruments every module for coverage and builds
# one fuzzer per reader of outside input (fuzz/). Use it with the Debug type, so that the
# sanitizers watch every input.
option(RADISH_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(RADISH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RADISH_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# A fuzzer: radish_fuzzer(NAME fuzz_x SOURCES x.cpp DEPS ...), linked with libFuzzer's main.
function(radish_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  radish_link_modules(${F_NAME} ${F_DEPS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  radish_warnings(${F_NAME})
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
