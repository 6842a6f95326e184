// Fuzz target: the scripted input parser. An input is a script's text; when it parses, every event is
// fed into an Input as the runner would, frame by frame up to its last frame (bounded, so a script at
// frame 10^18 costs nothing).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ScriptedInput script;
  std::vector<std::string> errors;
  if (!script.Parse(fuzz::AsText(data, size), "fuzz.txt", &errors)) {
    if (errors.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  platform::Input input;
  input.SetScreenSize(1280, 720);
  // Feeding jumps straight to each event's frame: at most one Feed per event, plus the last frame.
  std::vector<uint64_t> frames;
  for (const platform::ScriptedInput::Event& e : script.events()) frames.push_back(e.frame);
  frames.push_back(script.lastFrame());
  for (uint64_t frame : frames) {
    input.BeginFrame();
    script.Feed(input, frame);
  }
  if (!script.finished()) __builtin_trap();
  return 0;
}
