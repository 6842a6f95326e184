# Engine foundation: frames with 10,000 updating behaviours or routines, and a 5,000-object scene load.
longshot_add_bench(engine_bench engine_bench.cpp)
