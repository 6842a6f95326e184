// Fuzz target: the preferences store. An input is the text of prefs.json. The store loads it, saves it,
// a second store reloads what was saved, and the two must agree: the second load succeeds without a
// warning, keeps every key, and saves the very same text again.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Makes the store write its file even when nothing changed.
void ForceSave(platform::PrefsStore& store) {
  const std::string marker = "\x01longshot-fuzz-marker";
  const bool had = store.HasKey(marker);
  store.SetInt(marker, store.GetInt(marker, 0) + 1);
  if (!had) store.DeleteKey(marker);
  else store.SetInt(marker, store.GetInt(marker, 0) - 1);
  if (!store.Flush()) __builtin_trap();
}

int g_warnings = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::Scratch dir;
  static const bool quiet = [] {
    platform::SetLogSink([](platform::LogLevel level, const std::string&) {
      if (level != platform::LogLevel::Info) ++g_warnings;
    });
    return true;
  }();
  (void)quiet;
  dir.Empty();
  const std::string path = dir.File("prefs.json");
  dir.Write("prefs.json", fuzz::AsText(data, size));

  std::string saved;
  std::size_t keys = 0;
  {
    platform::PrefsStore first(path);
    (void)first.Load();
    keys = first.Size();
    ForceSave(first);
    saved = Slurp(path);
  }
  g_warnings = 0;
  platform::PrefsStore second(path);
  if (!second.Load() || g_warnings != 0) __builtin_trap();  // what we wrote must read back cleanly
  if (second.Size() != keys) __builtin_trap();
  ForceSave(second);
  if (Slurp(path) != saved) __builtin_trap();  // and write back the same
  return 0;
}
