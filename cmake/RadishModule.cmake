# One library target per engine module and per game folder.
#   radish_module(NAME engine_core DEPS ... LIBS ...)
# Each target links only the targets named in DEPS, so a layer can reach only the layers below
# it: an include from a layer above fails the include check (cmake/CheckIncludes.cmake), and a
# call into a layer above leaves every program that links only the lower module's closure (its
# tests) unable to link.
#
# A program (the game, a tool, a test, a benchmark) links its modules with radish_link_modules,
# which takes every object of each module named and of every module below it, so that every
# component's registration, which sits next to its class, runs when the program starts.
# RADISH_MODULE_TYPE decides what a module is:
#   OBJECT  (Release and other optimised builds) the modules' object files go into each program:
#           the game is one executable, symbols hidden, the code no object reaches dropped, and
#           template code several modules instantiate (the JSON code above all) kept once.
#   SHARED  (Debug, the sanitizer builds) one shared library per module, loaded by each program:
#           a sanitised link of the whole game into every test program needs gigabytes.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(RADISH_MODULE_TYPE_DEFAULT SHARED)
else()
  set(RADISH_MODULE_TYPE_DEFAULT OBJECT)
endif()
set(RADISH_MODULE_TYPE ${RADISH_MODULE_TYPE_DEFAULT} CACHE STRING
    "OBJECT: the modules built into each program; SHARED: one shared library per module")
set_property(CACHE RADISH_MODULE_TYPE PROPERTY STRINGS OBJECT SHARED)
if(NOT RADISH_MODULE_TYPE MATCHES "^(OBJECT|SHARED)$")
  message(FATAL_ERROR "RADISH_MODULE_TYPE must be OBJECT or SHARED, not '${RADISH_MODULE_TYPE}'")
endif()

# Release builds optimise for size, the files whose loops run over every pixel, sample or physics
# query each frame at -O2 (not -O3, whose extra unrolling and inlining make the game a fifth
# larger). The object, transform and collider code is compiled for size too: at -O2 it made the
# game 49 KB larger, past 4 MB.
set(RADISH_SPEED_SOURCES engine/render/SoftwareCanvas.cpp engine/render/CanvasRenderDevice.cpp
    engine/render/DrawList.cpp engine/physics/Physics2D.cpp engine/audio/AudioMixer.cpp)
add_compile_options($<$<CONFIG:Release>:-Os>)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN OFF)
if(RADISH_MODULE_TYPE STREQUAL "SHARED")
  # Every module named is loaded, used or not, so that its registrations run.
  add_link_options(-Wl,--no-as-needed)
else()
  # Nothing is a shared library of ours, so nothing is exported; each function and datum has
  # a section of its own, and the link drops those no kept section reaches (but for the test
  # programs: radish_test).
  set(CMAKE_CXX_VISIBILITY_PRESET hidden)
  set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  # The executable's relocations packed (DT_RELR) where the linker can.
  include(CheckLinkerFlag)
  check_linker_flag(CXX -Wl,-z,pack-relative-relocs RADISH_LINKER_PACKS_RELOCATIONS)
  if(RADISH_LINKER_PACKS_RELOCATIONS)
    add_link_options(-Wl,-z,pack-relative-relocs)
  endif()
endif()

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
  add_library(${M_NAME} ${RADISH_MODULE_TYPE} ${M_SOURCES})
  # Headers are included as "engine/core/GameObject.h", "game/climb/Girl.h", ...
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} ${M_LIBS})
  radish_warnings(${M_NAME})
  foreach(source ${M_SOURCES})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${source})
    if(path IN_LIST RADISH_SPEED_SOURCES)
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Release>:-O2>)
    endif()
  endforeach()
endfunction()

# Links `target` with each module named (or the build's helper library, made with
# RADISH_MODULE_TYPE too) and every one below it, directly or through others, lowest first: the
# order in which the loader starts them as shared libraries, so their registrations run in the
# same order either way. Other names (the system's libraries) are linked as given, after them.
# An object library's own links carry only its headers and the system libraries, not its
# objects, so each program names the whole closure.
function(radish_link_modules target)
  set(modules "")
  set(others "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue next)
    # (a link made from another folder is marked by ::@ entries around it)
    if(next MATCHES "^::@" OR next IN_LIST modules OR next IN_LIST others)
      continue()
    endif()
    set(links "")
    if(TARGET ${next})
      get_target_property(imported ${next} IMPORTED)
      get_target_property(type ${next} TYPE)
    endif()
    if(NOT TARGET ${next} OR imported)
      list(APPEND others ${next})
      continue()
    elseif(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${next} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${next} LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links "")
    endif()
    list(APPEND modules ${next})
    set(links_of_${next} ${links})
    list(APPEND queue ${links})
  endwhile()
  set(ordered "")
  while(modules)
    set(placed "")
    foreach(m ${modules})
      set(ready TRUE)
      foreach(l ${links_of_${m}})
        if(l IN_LIST modules)
          set(ready FALSE)
        endif()
      endforeach()
      if(ready)
        list(APPEND placed ${m})
      endif()
    endforeach()
    if(NOT placed)
      message(FATAL_ERROR "${target}: the modules ${modules} link each other in a circle")
    endif()
    list(APPEND ordered ${placed})
    list(REMOVE_ITEM modules ${placed})
  endwhile()
  target_link_libraries(${target} PRIVATE ${ordered} ${others})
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
  radish_link_modules(${T_NAME} ${T_DEPS} test_support)
  target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  # A test program keeps every section: the linker names a call into a layer above only from a
  # section it keeps, and a module's test links only the module's closure.
  if(RADISH_MODULE_TYPE STREQUAL "OBJECT")
    target_link_options(${T_NAME} PRIVATE -Wl,--no-gc-sections)
  endif()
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
