# Runs the game with one bad option value (-DOPTION=--x -DVALUE=...): exit 2, naming the option.
execute_process(COMMAND ${EXE} --headless ${OPTION} ${VALUE} RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${code}")
endif()
if(NOT err MATCHES "${OPTION}")
  message(FATAL_ERROR "the message does not name ${OPTION}: ${err}")
endif()
