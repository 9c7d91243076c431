# The layout's two include rules: of the game, its tools and its benchmarks only platform/ speaks
# SDL or GL (the tests may, to drive the real backend), and neither the game's code (the core
# library) nor anything under platform/, the draw benchmark's bare loop included, includes the
# benchmarks' code. Included by the build, this file registers the check; run with `cmake -P`,
# it is the check, over the source tree.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME BuildLayout.SdlOnlyInPlatformAndNoBenchmarkInTheGame
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

set(faults "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE}
  ${SOURCE}/*.h ${SOURCE}/*.cpp)
foreach(file ${sources})
  if(file MATCHES "^(build|\\.git)")
    continue()
  endif()
  file(STRINGS ${SOURCE}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(file MATCHES "^(framework|events|game|profile|include|bench|tools)/|^main\\.cpp$" AND line MATCHES "[<\"](SDL[^/]*\\.h|SDL2/|GL/)")
      list(APPEND faults "${file}: ${line} (SDL and GL belong to platform/)")
    endif()
    if(file MATCHES "^(platform|framework|events|game|profile|include)/" AND line MATCHES "[<\"]bench/")
      list(APPEND faults "${file}: ${line} (neither the game nor platform/ includes the benchmarks)")
    endif()
  endforeach()
endforeach()
list(LENGTH faults count)
if(count GREATER 0)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${count} includes break the layout:\n${text}")
endif()
message(STATUS "every include keeps to the layout")
