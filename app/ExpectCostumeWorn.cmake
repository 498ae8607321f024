# From the title at stage 6 (-DEXE=... -DDATA=dir -DINPUT=file): the outfit control opens the
# collection, the stage-5 costume (met, not owned) is tapped, its video watched; the save record
# must then own costume 2 and wear it.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --seed 1 --stage 6 --frames 700 --data-dir ${DATA} --input ${INPUT}
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}: ${err}")
endif()
execute_process(COMMAND ${EXE} --show-save --data-dir ${DATA} OUTPUT_VARIABLE out)
# Data7 is the costume worn, Data8 the costumes owned.
if(NOT out MATCHES "<Data7>2</Data7>" OR NOT out MATCHES "<a:int>1</a:int>[ \n]*<a:int>2</a:int>")
  message(FATAL_ERROR "the save record does not own and wear costume 2:\n${out}")
endif()
