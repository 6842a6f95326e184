# Preferences store: one flush of a store of 1k, 10k and 100k keys to a real file. It needs the engine
# layer only.
add_executable(prefs_bench prefs_bench.cpp)
target_link_libraries(prefs_bench PRIVATE platform benchmark::benchmark benchmark::benchmark_main)
target_include_directories(prefs_bench PRIVATE ${CMAKE_SOURCE_DIR})
