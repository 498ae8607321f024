# Runs one headless frame with --stage 7 in a fresh data directory (-DEXE=... -DDATA=dir), then
# reads the save back with --show-save: the main copy must hold stage 7.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --frames 1 --stage 7 --data-dir ${DATA} RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}: ${err}")
endif()
execute_process(COMMAND ${EXE} --show-save --data-dir ${DATA} RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT out MATCHES "Main copy [^\n]*: stage 7")
  message(FATAL_ERROR "the save record does not hold stage 7:\n${out}")
endif()
