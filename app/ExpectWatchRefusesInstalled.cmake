# --watch rebuilds content only where a build tree is: the installed game refuses it naming the
# installed content, before any window opens. -DBUILD, -DPREFIX (a folder of its own).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        ${PREFIX}/bin/radish-ascent --watch --frames 1 --data-dir ${PREFIX}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${PREFIX})
if(NOT code EQUAL 1 OR NOT err MATCHES "--watch reloads the content of a build tree; this game plays the installed .*/share/radish-ascent/content")
  message(FATAL_ERROR "the installed game's --watch: expected exit 1 naming the installed content, got ${code}: ${out}${err}")
endif()
