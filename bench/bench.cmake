# The world benchmark (Google Benchmark). The tests run it briefly so that it keeps working; it
# measures, it asserts nothing.
find_package(benchmark REQUIRED)
add_executable(world_bench ${CMAKE_SOURCE_DIR}/bench/world_bench.cpp)
target_link_libraries(world_bench PRIVATE fleecewold_core benchmark::benchmark)
# Of the crowds only the smallest: the large ones take a long while to set up in the sanitizers'
# build.
add_test(NAME world_bench COMMAND world_bench --benchmark_min_time=0.01
  "--benchmark_filter=^(World|Herding|Predator)Frame|^CrowdFrame/250$")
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
  # A longer run passes the level's end (its time runs out after 24,000 frames): the level
  # leaves for its quest's map and starts again, as a long timing run does.
  add_test(NAME level_bench_through_level_end
    COMMAND level_bench --through_level_end --benchmark_filter=ThroughItsEnd)
  set_tests_properties(level_bench_through_level_end PROPERTIES TIMEOUT 300
    ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()

# The soak run: the headless program plays the busiest demo level for an hour of its virtual
# clock; in the normal build only (the sanitizers' memory is not the game's).
if(TARGET demo_data AND NOT FLEECEWOLD_SANITIZE)
  add_executable(level_soak ${CMAKE_SOURCE_DIR}/bench/level_soak.cpp)
  target_link_libraries(level_soak PRIVATE fleecewold_core)
  target_compile_definitions(level_soak PRIVATE DEMO_DATA_DIR="${CMAKE_BINARY_DIR}/game")
  add_dependencies(level_soak demo_data)
  add_test(NAME level_soak COMMAND level_soak)
  set_tests_properties(level_soak PROPERTIES TIMEOUT 900 ENVIRONMENT "FLEECEWOLD_SOAK_WALL=600")
endif()
