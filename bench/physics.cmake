# Rays and physics steps (bench/physics_bench.cpp).
longshot_add_bench(physics_bench physics_bench.cpp)
