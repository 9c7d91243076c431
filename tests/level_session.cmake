# A recorded level of the real game: scripts/level_session.sh plays the first level in a real
# window on its own Xvfb screen with xdotool while the game records the input (intro, play, the
# pause menu with the Options dialog, Continue, Give Up), photographs the level in play, the
# pause menu and a won window with its stars, and replays the recording headless to the same
# profile and options files; then enters every shipped level and photographs its first frame in
# play. Only when the build makes the demo data.
if(TARGET demo_data)
  add_test(NAME level_recorded_session
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/level_session.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(level_recorded_session PROPERTIES
    TIMEOUT 1500
    RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
