// Fuzz target: the command line. An input is the arguments, separated by NUL bytes. Whatever they are,
// parsing either succeeds with values inside their ranges or fails with a message; the size check against
// a GL context's limits follows for what parsed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"longshot"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  app::Options o;
  std::string error;
  if (!app::ParseCommandLine(static_cast<int>(args.size()), argv.data(), o, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  // What parsed is inside the ranges the options promise.
  if (o.width < 16 || o.height < 16 || o.width > app::kMaxWindowSide || o.height > app::kMaxWindowSide) __builtin_trap();
  if (o.frames < -1 || o.frames > 1'000'000'000 || o.screenshotFrame < -1) __builtin_trap();
  if (!(o.seconds >= -1.0 && o.seconds <= 1e7) || !(o.timeLimit > 0.0 && o.timeLimit <= 1e7)) __builtin_trap();
  app::DrawLimits limits{4096, 4096, 2048};
  (void)app::CheckSizeAgainstContext(o, limits, error);
  return 0;
}
