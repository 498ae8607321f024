# `cmake --install`: the game laid out as a desktop application under GNUInstallDirs.
#   bin/radish-ascent                          the whole game when the modules are objects
#   lib/radish-ascent/lib*.so                  the modules, when they are shared libraries
#   share/radish-ascent/content/               the designer content
#   share/radish-ascent/generated/             the content the build makes (sheets, sounds, art)
#   share/radish-ascent/radish-ascent.svg      the window icon
#   share/applications/radish-ascent.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/<size>/apps/radish-ascent.{png,svg}, share/man/man6/radish-ascent.6
#   share/doc/radish-ascent/LICENSE
# The executable finds its content from its own place (app/ContentPaths.cpp), so the installed
# tree runs from any directory and may be moved as a whole.
include(GNUInstallDirs)

set(RADISH_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/radish-ascent)
set(RADISH_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/radish-ascent)
set(RADISH_METAINFO_ID io.github.radish_ascent.RadishAscent)

# From the executable's folder to the content's, compiled into the game.
file(RELATIVE_PATH RADISH_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${RADISH_INSTALL_DATADIR})
file(RELATIVE_PATH RADISH_LIB_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${RADISH_INSTALL_LIBDIR})
target_compile_definitions(radish-ascent PRIVATE RADISH_DATA_FROM_BIN="${RADISH_DATA_FROM_BIN}")

# Shared modules are the libraries the executable needs at run time, found from its own place;
# object modules are inside the executable already.
get_property(RADISH_INSTALL_MODULES GLOBAL PROPERTY RADISH_MODULES)
set(RADISH_SHARED_MODULES "")
foreach(m ${RADISH_INSTALL_MODULES})
  get_target_property(type ${m} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    list(APPEND RADISH_SHARED_MODULES ${m})
    set_target_properties(${m} PROPERTIES INSTALL_RPATH "\$ORIGIN")
  endif()
endforeach()

install(TARGETS radish-ascent RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(RADISH_SHARED_MODULES)
  set_target_properties(radish-ascent PROPERTIES INSTALL_RPATH "\$ORIGIN/${RADISH_LIB_FROM_BIN}")
  install(TARGETS ${RADISH_SHARED_MODULES} LIBRARY DESTINATION ${RADISH_INSTALL_LIBDIR} NAMELINK_SKIP)
endif()

install(DIRECTORY ${RADISH_CONTENT_DIR}/ DESTINATION ${RADISH_INSTALL_DATADIR}/content
        PATTERN "README.md" EXCLUDE)
install(DIRECTORY ${RADISH_GENERATED_CONTENT_DIR}/ DESTINATION ${RADISH_INSTALL_DATADIR}/generated)
install(FILES ${CMAKE_SOURCE_DIR}/data/radish-ascent.svg DESTINATION ${RADISH_INSTALL_DATADIR})

install(FILES ${CMAKE_SOURCE_DIR}/data/radish-ascent.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/data/${RADISH_METAINFO_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/data/${RADISH_METAINFO_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${RADISH_METAINFO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${CMAKE_SOURCE_DIR}/data/radish-ascent.6 ${CMAKE_BINARY_DIR}/data/radish-ascent.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/radish-ascent.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${RADISH_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/radish-ascent.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/radish-ascent.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/radish-ascent)

if(BUILD_TESTING)
  add_test(NAME app_installed_game_runs COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR}
           -DMODULE_TYPE=${RADISH_MODULE_TYPE} -DLIBDIR=${RADISH_INSTALL_LIBDIR}
           -DPREFIX=${CMAKE_BINARY_DIR}/test-data/install -P ${CMAKE_SOURCE_DIR}/cmake/ExpectInstalled.cmake)
  set_tests_properties(app_installed_game_runs PROPERTIES LABELS app)
endif()
# The installed metainfo must be one appstreamcli accepts (Debian's appstream package).
find_program(APPSTREAMCLI appstreamcli)
if(BUILD_TESTING AND APPSTREAMCLI)
  add_test(NAME app_metainfo_validates
           COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_BINARY_DIR}/data/${RADISH_METAINFO_ID}.metainfo.xml)
  set_tests_properties(app_metainfo_validates PROPERTIES LABELS content)
endif()
