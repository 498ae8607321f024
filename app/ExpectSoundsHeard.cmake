# The built-in player plays stages from -DSTAGE (-DSTAGES of them, seed 1, headless) and every
# effect of -DSOUNDS (a list) must be heard, as the debug log's "sound plays NAME" lines tell.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --autoplay --seed 1 --stage ${STAGE} --stages ${STAGES} --data-dir ${DATA}
                        --log-level debug
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}:\n${err}")
endif()
foreach(sound ${SOUNDS})
  if(NOT err MATCHES "sound plays ${sound}\n")
    message(FATAL_ERROR "${STAGES} stages from stage ${STAGE}: ${sound} is never heard")
  endif()
endforeach()
