# Real input in a real window: xdotool clicks and types into the game's SDL window, and the tests
# check what reaches the game's input and the controls. Without xdotool they skip.
add_window_test(gui_xvfb_test ${CMAKE_SOURCE_DIR}/tests/gui_xvfb/gui_xvfb_test.cpp SERIAL)
