# A headless run through the real game (-DEXE=... -DDATA=dir -DINPUT=file): the title's gacha
# control, a video for 70 coins, one draw for 30 with a scripted left-to-right swipe that cuts,
# and the back control to Main. The save record must then hold 40 coins, one draw, one video,
# and the drawn outfit owned and worn.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} --headless --seed 1 --frames 1200 --data-dir ${DATA} --input ${INPUT} --log-level error
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}: ${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the run logged errors:\n${err}")
endif()
execute_process(COMMAND ${EXE} --show-save --data-dir ${DATA} OUTPUT_VARIABLE out)
string(REGEX MATCH "Main copy.*Backup copy" main "${out}")
foreach(expected "<Data4>1</Data4>" "<Data6>40</Data6>" "<Data9>1</Data9>")
  if(NOT main MATCHES "${expected}")
    message(FATAL_ERROR "the save record lacks ${expected}:\n${main}")
  endif()
endforeach()
string(REGEX MATCH "<Data7>([0-9]+)</Data7>" _ "${main}")
set(worn ${CMAKE_MATCH_1})
if(worn STREQUAL "" OR worn EQUAL 1)
  message(FATAL_ERROR "the drawn outfit is not worn:\n${main}")
endif()
string(REGEX MATCH "<Data8[^>]*>.*</Data8>" owned "${main}")
if(NOT owned MATCHES "<a:int>${worn}</a:int>")
  message(FATAL_ERROR "the worn outfit ${worn} is not owned:\n${main}")
endif()
