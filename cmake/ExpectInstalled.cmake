# Installs the build into a fresh prefix and plays the installed game headless from another
# folder: it must start from its own content (not the build or source tree) and exit 0, and the
# desktop files must be in their places. MODULE_TYPE says what the modules are: OBJECT, the game
# is the executable alone; SHARED, the modules are in LIBDIR beside it. It refuses --watch, which
# rebuilds a build tree's content.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}): ${err}")
endif()
foreach(f bin/radish-ascent share/radish-ascent/content/Scenes/Main.scene.json share/radish-ascent/generated/Data
          share/radish-ascent/radish-ascent.svg share/applications/radish-ascent.desktop
          share/metainfo/io.github.radish_ascent.RadishAscent.metainfo.xml
          share/icons/hicolor/48x48/apps/radish-ascent.png share/icons/hicolor/256x256/apps/radish-ascent.png
          share/icons/hicolor/scalable/apps/radish-ascent.svg share/man/man6/radish-ascent.6
          share/doc/radish-ascent/LICENSE)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${PREFIX}/${f}")
  endif()
endforeach()
file(GLOB_RECURSE libraries RELATIVE ${PREFIX} ${PREFIX}/lib/*)
if(MODULE_TYPE STREQUAL "OBJECT" AND libraries)
  message(FATAL_ERROR "libraries installed beside a game built as one executable: ${libraries}")
endif()
if(MODULE_TYPE STREQUAL "SHARED" AND NOT "${LIBDIR}/libengine_core.so" IN_LIST libraries)
  message(FATAL_ERROR "the shared modules are not installed in ${PREFIX}/${LIBDIR}: ${libraries}")
endif()
# The installed tree is moved before it runs: nothing may point back at the build.
file(RENAME ${PREFIX} ${PREFIX}-moved)
file(MAKE_DIRECTORY ${PREFIX}-moved/elsewhere)
execute_process(COMMAND ${PREFIX}-moved/bin/radish-ascent --headless --frames 30 --data-dir ${PREFIX}-moved/data
                WORKING_DIRECTORY ${PREFIX}-moved/elsewhere
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
# --watch needs a build tree's content: the installed game refuses it, before any window opens.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        ${PREFIX}-moved/bin/radish-ascent --watch --frames 1 --data-dir ${PREFIX}-moved/data
                RESULT_VARIABLE watch_code ERROR_VARIABLE watch_err)
file(REMOVE_RECURSE ${PREFIX}-moved)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed game exited ${code}: ${err}")
endif()
if(err MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed game logged errors: ${err}")
endif()
if(NOT watch_code EQUAL 1 OR NOT watch_err MATCHES
   "--watch reloads the content of a build tree; this game plays the installed .*-moved/share/radish-ascent/content")
  message(FATAL_ERROR "the installed game's --watch: expected exit 1 naming its content, got ${watch_code}: ${watch_err}")
endif()
