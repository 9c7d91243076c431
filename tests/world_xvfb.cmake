# The play field on the real display: the dog barking among sheep and trees, saved as
# "world_bark.png" in the build folder for a look (./test runs it inside xvfb-run).
add_window_test(world_xvfb_test ${CMAKE_SOURCE_DIR}/tests/display/world_xvfb_test.cpp)
target_compile_definitions(world_xvfb_test PRIVATE TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}/tests")
