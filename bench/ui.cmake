# Interface layout: a menu-sized canvas with layout groups, laid out and listed for drawing.
longshot_add_bench(ui_bench ui_bench.cpp)
