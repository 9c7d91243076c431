# The message window and the Options dialog on the real display (scripts/overlay_screenshots.sh,
# or ./test, runs it inside xvfb-run). It saves its screenshots in the build folder.
add_window_test(overlay_xvfb_test ${CMAKE_SOURCE_DIR}/tests/display/overlay_xvfb_test.cpp)
