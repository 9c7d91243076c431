# A terminate signal while the fatal error box is up in a real window ends the game with the
# box's status and log line (scripts/fatal_box_signal.sh, on its own Xvfb screen).
add_test(NAME fatal_box_signal
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/fatal_box_signal.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(fatal_box_signal PROPERTIES
  TIMEOUT 300
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
