# Runs the game headless with --screenshot and --size: it must exit 0 and write a PNG of that size.
file(REMOVE ${OUT})
execute_process(COMMAND ${EXE} --headless --frames 3 --size 120x200 --screenshot ${OUT} --data-dir ${DATA}
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}: ${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no screenshot at ${OUT}")
endif()
# The PNG header holds the width and height as 32-bit big-endian numbers at byte 16.
file(READ ${OUT} header OFFSET 0 LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "00000078000000c8")
  message(FATAL_ERROR "not a 120x200 PNG: ${header}")
endif()
