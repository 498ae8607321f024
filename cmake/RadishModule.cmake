# One library target per engine module and per game folder.
#   radish_module(NAME engine_core DIR engine/core DEPS ... PUBLIC_LIBS ...)
# Each target links only the targets named in DEPS, so a layer can reach only the
# layers below it: an include from a layer above fails to link or to find its header.

# Modules are shared libraries so that every component's registration, which sits next
# to its class, runs when the program starts (a static archive would drop unused ones).
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN OFF)
add_link_options(-Wl,--no-as-needed)

# -Wno-restrict: g++ 12 reports false overlaps inside std::string at -O2 (GCC bug 105329); clang
# has no such warning and refuses the option.
set(RADISH_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
# Warnings are errors in CI and for developers (the Makefile turns this on); a packager's compiler
# may warn where ours does not, so the default leaves them warnings.
option(RADISH_WERROR "Treat compiler warnings as errors" OFF)
if(RADISH_WERROR)
  list(APPEND RADISH_WARNINGS -Werror)
endif()

# Debug builds run under AddressSanitizer and UndefinedBehaviorSanitizer, optimised lightly
# (-O1) so that the end-to-end runs stay within reach of their budgets; every report is fatal.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(RADISH_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${RADISH_SANITIZE} -O1)
  add_link_options(${RADISH_SANITIZE})
  # g++ 12 under the sanitizers at -O1 reports uninitialised members inside std::regex's own
  # automaton that are not there.
  list(APPEND RADISH_WARNINGS $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

function(radish_warnings target)
  target_compile_options(${target} PRIVATE ${RADISH_WARNINGS})
endfunction()

# Notes a module's folder and the modules it links for the include check (cmake/CheckIncludes.cmake):
# a header of a module may be included only by the module itself and by the modules that link it.
function(radish_record_module name deps)
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY RADISH_MODULES ${name})
  set_property(GLOBAL PROPERTY RADISH_MODULE_${name}_DIR ${dir})
  set_property(GLOBAL PROPERTY RADISH_MODULE_${name}_DEPS ${deps})
endfunction()

# Writes the recorded modules as a CMake script for the include check; called once all are known.
function(radish_write_include_graph file)
  get_property(modules GLOBAL PROPERTY RADISH_MODULES)
  set(text "set(MODULES ${modules})\n")
  foreach(m ${modules})
    get_property(dir GLOBAL PROPERTY RADISH_MODULE_${m}_DIR)
    get_property(deps GLOBAL PROPERTY RADISH_MODULE_${m}_DEPS)
    string(APPEND text "set(MODULE_${m}_DIR ${dir})\nset(MODULE_${m}_DEPS ${deps})\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

function(radish_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;LIBS" ${ARGN})
  file(GLOB M_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT M_SOURCES)
    message(FATAL_ERROR "${M_NAME}: no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  radish_record_module(${M_NAME} "${M_DEPS}")
  add_library(${M_NAME} SHARED ${M_SOURCES})
  # Headers are included as "engine/core/GameObject.h", "game/climb/Girl.h", ...
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} ${M_LIBS})
  radish_warnings(${M_NAME})
endfunction()

# A GoogleTest executable registered with CTest, one per source folder of tests.
function(radish_test)
  cmake_parse_arguments(T "" "NAME" "DEPS" ${ARGN})
  file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT T_SOURCES)
    message(STATUS "${T_NAME}: no tests yet")
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  radish_warnings(${T_NAME})
  # Labels for `ctest -L`: the tests of the shipped content, and the quick ones of the code.
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/content/")
    set(label content)
  else()
    set(label unit)
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
