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

  add_executable(fuzz_quests
    ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_quests.cpp
    ${CMAKE_SOURCE_DIR}/events/quest_list.cpp
    ${CMAKE_SOURCE_DIR}/framework/xml.cpp
    ${CMAKE_SOURCE_DIR}/platform/files.cpp
    ${CMAKE_SOURCE_DIR}/platform/text.cpp)
  target_include_directories(fuzz_quests PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(fuzz_quests PRIVATE ${FUZZ_FLAGS})
  target_link_options(fuzz_quests PRIVATE ${FUZZ_FLAGS})
endif()
