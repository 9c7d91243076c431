# The real game in a real window: scripts/screenshot.sh starts it on its own Xvfb screen with the
# demo data, photographs the loading screen and the title, closes it with Escape and checks the
# options file and the log. Only when the build makes the demo data.
if(TARGET demo_data)
  add_test(NAME game_window_screenshots
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/screenshot.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(game_window_screenshots PROPERTIES
    TIMEOUT 180
    SKIP_RETURN_CODE 77
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
