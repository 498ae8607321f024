# Runs the game with one command line (-DARGS=a|b|c) and checks its exit code (-DCODE) and that
# its output, stdout and stderr together, matches -DMATCH.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL CODE)
  message(FATAL_ERROR "radish-ascent ${args}: expected exit code ${CODE}, got ${code}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "radish-ascent ${args}: the output does not match '${MATCH}':\n${out}${err}")
endif()
