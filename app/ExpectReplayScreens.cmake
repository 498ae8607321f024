# A replay draws at the window's size as it changed in the recorded run: a short recorded run
# gets the size changes a window records (the new size at one frame, its art drawn again a few
# frames later), and its replay's last frame is of the last size. A change out of range or out
# of order is refused naming its frame. -DEXE, -DWORK (a folder of its own).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} --headless --seed 3 --frames 90 --log-level none --data-dir ${WORK}/played
                        --record ${WORK}/run.json
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the recorded run exited ${code}: ${err}")
endif()
file(READ ${WORK}/run.json recording)
# Each case: name, the screen changes, the expected exit code, the PNG's size (hex) or the error.
set(cases
  "resized" "[{\"frame\": 30, \"size\": [540, 960], \"redraw\": false}, {\"frame\": 45, \"size\": [540, 960], \"redraw\": true},
              {\"frame\": 60, \"size\": [1280, 720], \"redraw\": false}, {\"frame\": 75, \"size\": [1280, 720], \"redraw\": true}]"
    0 "00000500000002d0"
  "shown_smaller" "[{\"frame\": 50, \"size\": [300, 500], \"redraw\": false}]" 0 "0000012c000001f4"
  "out_of_range" "[{\"frame\": 30, \"size\": [0, 960], \"redraw\": false}]" 2 "screen change at frame 30 is out of range"
  "out_of_order" "[{\"frame\": 40, \"size\": [540, 960], \"redraw\": false}, {\"frame\": 30, \"size\": [540, 960], \"redraw\": true}]"
    2 "screen change at frame 30 is out of range or order")
while(cases)
  list(POP_FRONT cases name screens expected_code expected)
  string(JSON changed SET "${recording}" screens "${screens}")
  file(WRITE ${WORK}/${name}.json "${changed}")
  file(REMOVE ${WORK}/${name}.png)
  execute_process(COMMAND ${EXE} --replay ${WORK}/${name}.json --data-dir ${WORK}/${name} --screenshot ${WORK}/${name}.png
                          --log-level none
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "${name}: expected exit ${expected_code}, got ${code}: ${err}")
  endif()
  if(code EQUAL 0)
    # The PNG header holds the width and height as 32-bit big-endian numbers at byte 16.
    file(READ ${WORK}/${name}.png header OFFSET 16 LIMIT 8 HEX)
    if(NOT header STREQUAL expected)
      message(FATAL_ERROR "${name}: the last frame's size is ${header}, expected ${expected}")
    endif()
  elseif(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${name}: expected an error saying '${expected}', got: ${err}")
  endif()
endwhile()
