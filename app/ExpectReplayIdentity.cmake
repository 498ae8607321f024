# Record and replay: a short autoplayed run (with a scripted pointer move, which the recording
# keeps) is recorded, then replayed into a new data directory. The replay prints the same stage
# results, leaves the same save record and analytics, and writes the same last frame, byte for
# byte. A replay refuses other content, a data directory that holds files and a broken checkpoint.
# -DEXE, -DWORK (a folder of its own).
include(${CMAKE_CURRENT_LIST_DIR}/ReplayChecks.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/move.json "[{\"frame\": 40, \"event\": \"move\", \"x\": 200, \"y\": 300}]")
execute_process(COMMAND ${EXE} --headless --autoplay --stage 2 --stages 1 --seed 3 --frames 2600 --log-level none
                        --data-dir ${WORK}/played --input ${WORK}/move.json --record ${WORK}/run.json
                        --screenshot ${WORK}/played.png
                RESULT_VARIABLE code OUTPUT_VARIABLE played_out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the recorded run exited ${code}: ${err}")
endif()
file(READ ${WORK}/run.json recording)
string(JSON events GET "${recording}" events)
string(JSON event_count LENGTH "${events}")
if(NOT event_count EQUAL 1)
  message(FATAL_ERROR "the recording keeps the scripted move and nothing the built-in player did: ${events}")
endif()

replay_stage_ends(${EXE} ${WORK}/run.json ${WORK} "${played_out}" played_ends replayed_ends)
if(NOT played_ends OR NOT played_ends STREQUAL replayed_ends)
  message(FATAL_ERROR "the stage results differ:\n${played_ends}\nreplayed:\n${replayed_ends}")
endif()
expect_same_frame_and_save(${EXE} ${WORK})
foreach(dir played replayed)
  file(GLOB analytics_${dir} RELATIVE ${WORK}/${dir}/analytics ${WORK}/${dir}/analytics/*)
endforeach()
if(NOT analytics_played OR NOT analytics_played STREQUAL analytics_replayed)
  message(FATAL_ERROR "the analytics files differ: ${analytics_played} against ${analytics_replayed}")
endif()
foreach(name ${analytics_played})
  file(SHA256 ${WORK}/played/analytics/${name} a)
  file(SHA256 ${WORK}/replayed/analytics/${name} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "the analytics file ${name} differs")
  endif()
endforeach()

# Refusals, each exit code 2 with a line naming the reason.
string(JSON other SET "${recording}" content "\"0000000000000000000000000000000000000000000000000000000000000000\"")
file(WRITE ${WORK}/other.json "${other}")
# A checkpoint at a scene a fresh start does not go on to, and one without its frame clock.
foreach(bad "gacha|{\"frame\": 5, \"scene\": \"Gacha\"}" "no-clock|{\"frame\": 5, \"scene\": \"Main\", \"clock\": {}}")
  string(REPLACE "|" ";" bad "${bad}")
  list(GET bad 0 name)
  list(GET bad 1 checkpoint)
  string(JSON changed SET "${recording}" checkpoint "${checkpoint}")
  file(WRITE ${WORK}/${name}.json "${changed}")
endforeach()
foreach(case "other.json|${WORK}/other-data|recorded with other content"
             "run.json|${WORK}/played|holds files"
             "gacha.json|${WORK}/gacha-data|the replay's checkpoint is not at the Main scene"
             "no-clock.json|${WORK}/no-clock-data|the replay's \"clock\" has the wrong type or misses a field .*deltaTime")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 replay)
  list(GET case 1 data)
  list(GET case 2 reason)
  execute_process(COMMAND ${EXE} --replay ${WORK}/${replay} --data-dir ${data} --log-level none
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 2 OR NOT err MATCHES "${reason}")
    message(FATAL_ERROR "--replay ${replay} into ${data}: expected exit 2 saying '${reason}', got ${code}: ${err}")
  endif()
endforeach()
