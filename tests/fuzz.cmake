# The fuzzers: built only with clang (libFuzzer) when FLEECEWOLD_FUZZ is on, from the few sources
# they exercise, so that they need neither the display nor the sound libraries.
if(FLEECEWOLD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FLEECEWOLD_FUZZ needs clang++ (CMAKE_CXX_COMPILER=clang++)")
  endif()
  set(FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_executable(fuzz_xml
    ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_xml.cpp
    ${CMAKE_SOURCE_DIR}/framework/xml.cpp
    ${CMAKE_SOURCE_DIR}/framework/fileloader.cpp
    ${CMAKE_SOURCE_DIR}/platform/files.cpp
    ${CMAKE_SOURCE_DIR}/platform/text.cpp)
  target_include_directories(fuzz_xml PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(fuzz_xml PRIVATE ${FUZZ_FLAGS})
  target_link_options(fuzz_xml PRIVATE ${FUZZ_FLAGS})

  # The level loader and the character factory need most of the game (the registries, the
  # profile, the characters): it is built from all of its sources, with the demo pictures read
  # from this build's data set.
  add_executable(fuzz_level ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_level.cpp ${GAME_SOURCES})
  target_include_directories(fuzz_level PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(fuzz_level PRIVATE ${FUZZ_FLAGS})
  target_link_options(fuzz_level PRIVATE ${FUZZ_FLAGS})
  target_compile_definitions(fuzz_level PRIVATE DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/game")
  target_link_libraries(fuzz_level PRIVATE
    PkgConfig::SDL2 PkgConfig::PNG PkgConfig::FREETYPE PkgConfig::VORBIS OpenGL::GL)
  if(TARGET demo_data)
    add_dependencies(fuzz_level demo_data)
  endif()
endif()
