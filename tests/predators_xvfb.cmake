# The predators on the real display: a wolf carrying a sheep off, the eagle's shadow and its dive,
# the bandit with a sheep in his sack, among a hurdle, swamp and grass; saved as
# "predators_start.png" and "predators_hunt.png" in the build folder for a look.
add_window_test(predators_xvfb_test ${CMAKE_SOURCE_DIR}/tests/display/predators_xvfb_test.cpp)
