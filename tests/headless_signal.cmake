# The real game, headless: SIGTERM, SIGINT and SIGHUP end it in order with its final save, and a
# final save on a full disk says why it failed on standard error (scripts/headless_signal.sh; the
# full disk needs a private mount namespace, and is skipped without one).
add_test(NAME headless_signal
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/headless_signal.sh ${CMAKE_BINARY_DIR})
set_tests_properties(headless_signal PROPERTIES
  TIMEOUT 300
  SKIP_RETURN_CODE 77
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
