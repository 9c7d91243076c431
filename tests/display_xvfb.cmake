# The real display (SDL2 window, OpenGL through Mesa): drawing, read back and checked.
add_window_test(display_xvfb_test ${CMAKE_SOURCE_DIR}/tests/display/display_xvfb_test.cpp)
