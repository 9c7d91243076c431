# The world benchmark (Google Benchmark). The tests run it briefly so that it keeps working; it
# measures, it asserts nothing.
find_package(benchmark REQUIRED)
add_executable(world_bench ${CMAKE_SOURCE_DIR}/bench/world_bench.cpp)
target_link_libraries(world_bench PRIVATE fleecewold_core benchmark::benchmark)
add_test(NAME world_bench COMMAND world_bench --benchmark_min_time=0.01)
set_tests_properties(world_bench PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")

# The whole level screen headless on the busiest demo level; also run briefly by the tests.
if(TARGET demo_data)
  add_executable(level_bench ${CMAKE_SOURCE_DIR}/bench/level_bench.cpp)
  target_link_libraries(level_bench PRIVATE fleecewold_core benchmark::benchmark)
  target_compile_definitions(level_bench PRIVATE DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/game")
  target_include_directories(level_bench PRIVATE ${CMAKE_SOURCE_DIR})
  add_dependencies(level_bench demo_data)
  add_test(NAME level_bench COMMAND level_bench --benchmark_min_time=0.01)
  set_tests_properties(level_bench PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
