# The last minute's replay (F9; a script's "save-replay" takes the same path headless): a long
# autoplayed run of several stages saves it at its last frame. The replay starts at a checkpoint
# in the middle of the run (a build of the Main scene at least a minute back), holds only the
# input from there, and replays to the same stage results as the run's end, the same save record
# and the same last frame, byte for byte. -DEXE, -DWORK (a folder of its own), -DFRAMES.
include(${CMAKE_CURRENT_LIST_DIR}/ReplayChecks.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
math(EXPR late "${FRAMES} - 300")
# A move before any checkpoint (the start scene's second frame), one near the end, and the save.
file(WRITE ${WORK}/script.json "[{\"frame\": 2, \"event\": \"move\", \"x\": 100, \"y\": 200},
  {\"frame\": ${late}, \"event\": \"move\", \"x\": 300, \"y\": 400},
  {\"frame\": ${FRAMES}, \"event\": \"save-replay\"}]")
execute_process(COMMAND ${EXE} --headless --autoplay --stage 2 --seed 5 --frames ${FRAMES} --log-level none
                        --data-dir ${WORK}/played --input ${WORK}/script.json --screenshot ${WORK}/played.png
                RESULT_VARIABLE code OUTPUT_VARIABLE played_out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the played run exited ${code}: ${err}")
endif()
set(cut ${WORK}/played/replay-${FRAMES}.json)
if(NOT EXISTS ${cut})
  message(FATAL_ERROR "no replay of the last minute at ${cut}")
endif()
file(READ ${cut} recording)
string(JSON from GET "${recording}" checkpoint frame)
string(JSON frames GET "${recording}" frames)
string(JSON events GET "${recording}" events)
string(JSON event_count LENGTH "${events}")
string(JSON kept_frame GET "${events}" 0 frame)
# At least a minute (3600 frames of 1/60 s) back, and after the run's start.
math(EXPR newest_start "${FRAMES} - 3600")
if(from LESS_EQUAL 0 OR from GREATER newest_start OR NOT frames EQUAL FRAMES)
  message(FATAL_ERROR "the replay starts at frame ${from} and ends at ${frames}: not within the run's "
                      "${FRAMES} frames and at least 3600 back")
endif()
if(NOT event_count EQUAL 1 OR NOT kept_frame EQUAL late)
  message(FATAL_ERROR "the replay keeps the input after its checkpoint only: ${events}")
endif()

replay_stage_ends(${EXE} ${cut} ${WORK} "${played_out}" played_ends replayed_ends)
list(LENGTH played_ends played_count)
list(LENGTH replayed_ends replayed_count)
if(replayed_count LESS 1 OR replayed_count GREATER played_count)
  message(FATAL_ERROR "the replay ended ${replayed_count} stages of the run's ${played_count}:\n${replayed_ends}")
endif()
math(EXPR skipped "${played_count} - ${replayed_count}")
list(SUBLIST played_ends ${skipped} -1 played_tail)
if(NOT played_tail STREQUAL replayed_ends)
  message(FATAL_ERROR "the stage results differ:\n${played_tail}\nreplayed:\n${replayed_ends}")
endif()
expect_same_frame_and_save(${EXE} ${WORK})
