# Draws the picture of stage STAGE three times (-DEXE=... -DSTAGE=n -DOUT=folder): each run must
# write the same file, byte for byte, although the stage holds a gimmick that picks at random.
foreach(run 1 2 3)
  execute_process(COMMAND ${EXE} --render-stage ${STAGE} ${OUT}/stage-${STAGE}-${run}.png --log-level none
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "--render-stage ${STAGE}: exit code ${code}: ${err}")
  endif()
endforeach()
foreach(run 2 3)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/stage-${STAGE}-1.png
                          ${OUT}/stage-${STAGE}-${run}.png RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "two pictures of stage ${STAGE} differ: stage-${STAGE}-1.png and stage-${STAGE}-${run}.png in ${OUT}")
  endif()
endforeach()
