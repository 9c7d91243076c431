# The fuzzers, built only with clang (libFuzzer) when FLEECEWOLD_FUZZ is on. Every
# tests/fuzz/fuzz_<name>.cpp becomes the target fuzz_<name>; its seeds are tests/fuzz_corpus/<name>/
# (scripts/fuzz.sh builds and runs them all). They link the game's code built with coverage and
# the sanitizers, without the SDL backend, so that they need neither a display nor a sound device.
if(FLEECEWOLD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FLEECEWOLD_FUZZ needs clang++ (CMAKE_CXX_COMPILER=clang++)")
  endif()
  set(FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

  set(FUZZ_CORE_SOURCES ${GAME_SOURCES})
  list(FILTER FUZZ_CORE_SOURCES EXCLUDE REGEX "/platform/(sdl_[^/]*|backends)\\.cpp$")
  add_library(fuzz_core STATIC ${FUZZ_CORE_SOURCES})
  target_include_directories(fuzz_core PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(fuzz_core PRIVATE -fsanitize=fuzzer-no-link ${FUZZ_SANITIZERS})
  target_link_libraries(fuzz_core PUBLIC PkgConfig::PNG PkgConfig::FREETYPE PkgConfig::VORBIS)

  file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
  set(FUZZ_TARGETS)
  foreach(source ${FUZZ_TARGET_SOURCES})
    get_filename_component(target ${source} NAME_WE)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE fuzz_core)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer ${FUZZ_SANITIZERS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer ${FUZZ_SANITIZERS})
    list(APPEND FUZZ_TARGETS ${target})
  endforeach()
  # The level loader's fuzzer reads the demo pictures of this build's data set.
  target_compile_definitions(fuzz_level PRIVATE DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/game")
  if(TARGET demo_data)
    add_dependencies(fuzz_level demo_data)
  endif()
  # Every fuzzer at once: "cmake --build DIR --target fuzzers".
  add_custom_target(fuzzers DEPENDS ${FUZZ_TARGETS})
endif()
