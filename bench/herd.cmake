# The herd: frames of the first free-roam level with 10 to 1000 walking deer, before and after begin.
longshot_add_bench(herd_bench herd_bench.cpp)
