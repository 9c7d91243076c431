# The draw benchmark: the game's drawing over the real SDL video backend beside a bare SDL2 +
# OpenGL loop. The tests run it briefly under Xvfb so that it keeps working; its times are for
# people to read (README), never checked.
add_executable(draw_bench
  ${CMAKE_SOURCE_DIR}/bench/draw_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/draw_scene.cpp)
target_link_libraries(draw_bench PRIVATE fleecewold_core)
add_test(NAME draw_bench_runs COMMAND draw_bench --quick)
set_tests_properties(draw_bench_runs PROPERTIES
  TIMEOUT 120
  SKIP_RETURN_CODE 77
  ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
