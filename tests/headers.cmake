# Every header of the game, its tools, benchmarks and tests includes what it uses: each one is
# compiled alone, as the only include of a file of its own, so a header that builds only through
# the includes before it fails with its name. The test builds that target (left out of the
# normal build), a few compiles at a time.
file(GLOB_RECURSE FLEECEWOLD_HEADERS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/bench/*.h ${CMAKE_SOURCE_DIR}/events/*.h ${CMAKE_SOURCE_DIR}/framework/*.h
  ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/include/*.h ${CMAKE_SOURCE_DIR}/platform/*.h
  ${CMAKE_SOURCE_DIR}/profile/*.h ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tools/*.h)
set(header_units "")
foreach(header ${FLEECEWOLD_HEADERS})
  string(MAKE_C_IDENTIFIER "${header}" unit)
  set(unit ${CMAKE_BINARY_DIR}/header_alone/${unit}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
  list(APPEND header_units ${unit})
endforeach()
add_library(headers_alone OBJECT EXCLUDE_FROM_ALL ${header_units})
target_link_libraries(headers_alone PRIVATE fleecewold_core GTest::gtest PkgConfig::VORBISENC)
if(TARGET PkgConfig::CAIRO)
  target_link_libraries(headers_alone PRIVATE PkgConfig::CAIRO)
endif()
target_compile_definitions(headers_alone PRIVATE
  TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}/tests"
  DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/game"
  SCREENSHOT_DIR="${CMAKE_BINARY_DIR}"
  FONT_PATH="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
add_test(NAME BuildHeaders.EachHeaderCompilesAlone
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target headers_alone -j 4)
set_tests_properties(BuildHeaders.EachHeaderCompilesAlone PROPERTIES TIMEOUT 600)
