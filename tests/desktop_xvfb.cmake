# The real backend on a bare X server: the mouse without motion and the focus rule. SERIAL: it
# moves the X pointer and the keyboard focus.
add_window_test(desktop_xvfb_test ${CMAKE_SOURCE_DIR}/tests/display/desktop_xvfb_test.cpp SERIAL)
