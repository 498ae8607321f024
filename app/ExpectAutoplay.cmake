# Lets the built-in player play headless from a fresh data directory and checks its stage ends.
#   -DEXE=... -DDATA=dir -DFIRST=n   the stage it starts at
#   -DSTAGES=k                       stage ends it plays, each of which must be stage FIRST+i
#   -DRESULT=goal|fail               what every stage end must be
#   -DBUDGET=frames                  the most climbing frames a stage may take
#   -DNO_CLING=ON                    the player never clings
# The run is cut at STAGES times the budget plus room for the screens in between, so a player
# stuck somewhere fails the test instead of hanging it.
file(REMOVE_RECURSE ${DATA})
set(cling_option --autoplay)
if(NO_CLING)
  set(cling_option --autoplay-no-cling)
endif()
math(EXPR frame_cap "${STAGES} * (${BUDGET} + 1200)")
execute_process(COMMAND ${EXE} --headless ${cling_option} --stage ${FIRST} --stages ${STAGES} --seed 1
                        --frames ${frame_cap} --data-dir ${DATA}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}: ${err}")
endif()
string(REGEX MATCHALL "{\"frames\":[^\n]*}" ends "${out}")
list(LENGTH ends count)
if(NOT count EQUAL STAGES)
  message(FATAL_ERROR "expected ${STAGES} stage ends within ${frame_cap} frames, got ${count}:\n${out}")
endif()
set(expected_stage ${FIRST})
foreach(line IN LISTS ends)
  string(JSON stage GET "${line}" stage)
  string(JSON result GET "${line}" result)
  string(JSON frames GET "${line}" frames)
  if(NOT stage EQUAL expected_stage)
    message(FATAL_ERROR "expected stage ${expected_stage} to end next, got: ${line}")
  endif()
  if(NOT result STREQUAL RESULT)
    message(FATAL_ERROR "expected '${RESULT}' on stage ${stage}, got: ${line}")
  endif()
  if(frames GREATER BUDGET)
    message(FATAL_ERROR "stage ${stage} took more than ${BUDGET} frames: ${line}")
  endif()
  if(RESULT STREQUAL "goal")
    math(EXPR expected_stage "${expected_stage} + 1")
  endif()
endforeach()
