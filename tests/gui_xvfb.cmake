# Real input in a real window: xdotool clicks and types into the game's SDL window under Xvfb
# (the test script runs ctest inside xvfb-run), and the tests check what reaches the game's
# input and the controls. They move the X pointer and the keyboard focus, so they run alone.
# Without a display or without xdotool they skip.
add_executable(gui_xvfb_test ${CMAKE_SOURCE_DIR}/tests/gui_xvfb/gui_xvfb_test.cpp)
target_link_libraries(gui_xvfb_test PRIVATE fleecewold_core GTest::gtest GTest::gtest_main)
target_include_directories(gui_xvfb_test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(gui_xvfb_test PRIVATE
  SCREENSHOT_DIR="${CMAKE_BINARY_DIR}"
  FONT_PATH="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
gtest_discover_tests(gui_xvfb_test DISCOVERY_TIMEOUT 60
  PROPERTIES RUN_SERIAL TRUE ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy")
