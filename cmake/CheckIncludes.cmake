# The include check: every quoted include of a module's sources (the .h and .cpp files of its
# folder) names a header of the module itself or of a module it links, directly or through
# others. A header of a folder that is no module's is not checked.
#   cmake -DGRAPH=build/include-graph.cmake -DROOT=source-dir -P cmake/CheckIncludes.cmake
# GRAPH (written by the configure step) sets MODULES, MODULE_<name>_DIR and MODULE_<name>_DEPS.
# Fails listing each offending file, its include and the link that is missing.
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT ${ROOT} ABSOLUTE)
include(${GRAPH})

foreach(m ${MODULES})
  set(OWNER_OF_${MODULE_${m}_DIR} ${m})
endforeach()

# The modules `m` reaches through its links, itself included.
function(reach m out)
  set(seen ${m})
  set(queue ${m})
  while(queue)
    list(POP_FRONT queue next)
    foreach(dep ${MODULE_${next}_DEPS})
      if(DEFINED MODULE_${dep}_DIR AND NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(problems "")
foreach(m ${MODULES})
  reach(${m} allowed)
  file(GLOB sources ${ROOT}/${MODULE_${m}_DIR}/*.h ${ROOT}/${MODULE_${m}_DIR}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
      get_filename_component(folder ${header} DIRECTORY)
      set(owner "${OWNER_OF_${folder}}")
      if(owner AND NOT owner IN_LIST allowed)
        file(RELATIVE_PATH where ${ROOT} ${source})
        string(APPEND problems "\n  ${where} includes \"${header}\", but ${m} does not link ${owner}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "headers included across a missing link:${problems}")
endif()
list(LENGTH MODULES count)
message(STATUS "includes follow the links of all ${count} modules")
