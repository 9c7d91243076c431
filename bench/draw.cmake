# The draw benchmark: the game's drawing over the real SDL video backend beside a bare SDL2 +
# OpenGL loop. The tests run it briefly under Xvfb so that it keeps working; its times are for
# people to read (README), never checked.
# The scene it draws, shared by the benchmark and its bare loop.
add_library(draw_scene STATIC ${CMAKE_SOURCE_DIR}/bench/draw_scene.cpp)
target_link_libraries(draw_scene PUBLIC fleecewold_core)
# The bare SDL2 + OpenGL loop: under platform/, where SDL and GL are spoken, but a library that
# only the benchmark links. It takes its frames in types of its own and needs nothing of bench/.
file(GLOB BARE_LOOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/bench_loop/*.cpp)
add_library(bare_loop STATIC ${BARE_LOOP_SOURCES})
target_link_libraries(bare_loop PUBLIC fleecewold_core PkgConfig::SDL2 OpenGL::GL)
add_executable(draw_bench ${CMAKE_SOURCE_DIR}/bench/draw_bench.cpp)
target_link_libraries(draw_bench PRIVATE bare_loop draw_scene fleecewold_core)
add_test(NAME draw_bench_runs COMMAND draw_bench --quick)
set_tests_properties(draw_bench_runs PROPERTIES
  TIMEOUT 120
  SKIP_RETURN_CODE 77
  ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
# The level screen's scene plays the busiest demo level.
target_compile_definitions(draw_bench PRIVATE DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/game")
target_include_directories(draw_bench PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(draw_bench demo_data)
