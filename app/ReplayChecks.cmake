# What a replay repeats of the run it came from, for the replay tests: the run played into
# ${work}/played (its last frame ${work}/played.png), the replay into ${work}/replayed.

# The stage-end lines ({"stage":3,"result":"goal",...}) of a run's output, as a list.
function(stage_ends output var)
  string(REGEX MATCHALL "{\"[a-z]+\":[^\n]*}" ends "${output}")
  set(${var} "${ends}" PARENT_SCOPE)
endfunction()

# Replays `replay` into ${work}/replayed with its last frame in ${work}/replayed.png, and sets
# `var` to the stage-end lines of the run's output (stage_ends) and `played_var` to those of the
# played run's `played_output`.
function(replay_stage_ends exe replay work played_output played_var var)
  execute_process(COMMAND ${exe} --replay ${replay} --data-dir ${work}/replayed --screenshot ${work}/replayed.png
                          --log-level none
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the replay exited ${code}: ${err}")
  endif()
  stage_ends("${played_output}" played)
  stage_ends("${out}" replayed)
  set(${played_var} "${played}" PARENT_SCOPE)
  set(${var} "${replayed}" PARENT_SCOPE)
endfunction()

# Fails unless the two last frames are the same bytes and the two save records read the same.
function(expect_same_frame_and_save exe work)
  file(SHA256 ${work}/played.png played_png)
  file(SHA256 ${work}/replayed.png replayed_png)
  if(NOT played_png STREQUAL replayed_png)
    message(FATAL_ERROR "the last frames differ")
  endif()
  foreach(dir played replayed)
    execute_process(COMMAND ${exe} --show-save --data-dir ${work}/${dir} OUTPUT_VARIABLE save_${dir})
    string(REPLACE "${work}/${dir}" "DATA" save_${dir} "${save_${dir}}")
  endforeach()
  if(NOT save_played STREQUAL save_replayed)
    message(FATAL_ERROR "the save records differ:\n${save_played}\nreplayed:\n${save_replayed}")
  endif()
endfunction()
