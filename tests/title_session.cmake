# A recorded session of the real game: scripts/title_session.sh plays the title in a real window
# on its own Xvfb screen with xdotool while the game records the input, photographs the name
# entry, the menu and the quest list, and replays the recording headless to the same profile and
# options files. Only when the build makes the demo data.
if(TARGET demo_data)
  add_test(NAME title_recorded_session
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/title_session.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(title_recorded_session PROPERTIES
    TIMEOUT 600
    RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
