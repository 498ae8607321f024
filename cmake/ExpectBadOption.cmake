# Runs the game with a bad --frames value: it must exit 2 and name the option.
execute_process(COMMAND ${EXE} --headless --frames abc RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${code}")
endif()
if(NOT err MATCHES "--frames")
  message(FATAL_ERROR "the message does not name --frames: ${err}")
endif()
