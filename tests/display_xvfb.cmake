# The real display (SDL2 window, OpenGL through Mesa), tested in its own program because it needs
# an X server: the test script runs ctest inside xvfb-run. Without a video device the tests skip.
add_executable(display_xvfb_test ${CMAKE_SOURCE_DIR}/tests/display/display_xvfb_test.cpp)
target_link_libraries(display_xvfb_test PRIVATE fleecewold_core GTest::gtest GTest::gtest_main)
target_compile_definitions(display_xvfb_test PRIVATE
  SCREENSHOT_DIR="${CMAKE_BINARY_DIR}"
  FONT_PATH="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
gtest_discover_tests(display_xvfb_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy")
