// What one flush of the preferences store costs as the store grows: 1k, 10k and 100k keys, each flush
// after one changed value (the file is written whole every time, to a temporary file renamed over the
// old one). Run by hand in a Release build: ./prefs_bench
#include <benchmark/benchmark.h>

#include <stdlib.h>  // mkdtemp
#include <unistd.h>  // unlink, rmdir

#include <string>

#include "platform/core/strings.h"
#include "platform/prefs/prefs_store.h"

namespace {

void BM_FlushAfterOneChange(benchmark::State& state) {
  char dir[] = "/tmp/longshot-prefs-bench-XXXXXX";
  if (!::mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(dir) + "/prefs.json";
  {
    platform::PrefsStore store(path);
    const auto keys = static_cast<int>(state.range(0));
    // Names like the game's own keys, so the sorting and escaping costs are realistic.
    for (int i = 0; i < keys; ++i) store.SetInt(platform::Format("UnlockedLevelMap%dMode%d", i, i % 3), i);
    if (!store.Flush()) state.SkipWithError("the first flush failed");
    int n = 0;
    for (auto _ : state) {
      store.SetInt("totalcoins", ++n);
      if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * keys);
  }
  ::unlink(path.c_str());
  ::rmdir(dir);
}
BENCHMARK(BM_FlushAfterOneChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
