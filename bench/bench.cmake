# The world benchmark (Google Benchmark). The tests run it briefly so that it keeps working; it
# measures, it asserts nothing.
find_package(benchmark REQUIRED)
add_executable(world_bench ${CMAKE_SOURCE_DIR}/bench/world_bench.cpp)
target_link_libraries(world_bench PRIVATE fleecewold_core benchmark::benchmark)
add_test(NAME world_bench COMMAND world_bench --benchmark_min_time=0.01)
set_tests_properties(world_bench PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
