# The link-time layer check: the two-module fixture (tests/fixtures/links) built with its modules
# as MODULE_TYPE (OBJECT or SHARED) in WORK. The upper module's test program links; the lower
# module's, whose module calls into the upper one, fails naming the call.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${ROOT}/tests/fixtures/links -B ${WORK} -DRADISH_ROOT=${ROOT}
                        -DCMAKE_BUILD_TYPE=Release -DRADISH_MODULE_TYPE=${MODULE_TYPE} -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure (${code}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target test_upper
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the upper module's test does not build (${code}): ${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target test_lower
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "the lower module's test linked with a call into the layer above it")
endif()
if(NOT "${out}${err}" MATCHES "undefined reference to `TowerHeight\\(\\)'")
  message(FATAL_ERROR "the lower module's test failed for another reason: ${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "${MODULE_TYPE} modules: a call into a layer above fails the link")
