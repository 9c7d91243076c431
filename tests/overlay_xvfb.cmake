# The message window and the Options dialog on the real display, in their own program because it
# needs an X server (scripts/overlay_screenshots.sh, or ./test, runs it inside xvfb-run). It saves
# its screenshots in the build folder. Without a video device the test skips.
add_executable(overlay_xvfb_test ${CMAKE_SOURCE_DIR}/tests/display/overlay_xvfb_test.cpp)
target_link_libraries(overlay_xvfb_test PRIVATE fleecewold_core GTest::gtest GTest::gtest_main)
target_compile_definitions(overlay_xvfb_test PRIVATE
  SCREENSHOT_DIR="${CMAKE_BINARY_DIR}"
  DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/game")
gtest_discover_tests(overlay_xvfb_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy")
