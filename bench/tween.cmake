# Tweening: 5,000 running tweens stepped by one frame's update.
longshot_add_bench(tween_bench tween_bench.cpp)
