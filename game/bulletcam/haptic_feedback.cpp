/*
 * Keeps a bounded, process-wide record of requested vibration pulses and forwards each one to an
 * optional sink. The methods share one State, created on first use.
 */
#include "game/bulletcam/haptic_feedback.h"

#include "platform/engine/engine.h"

namespace game {
namespace {
// Main thread only, like every caller.
struct State {
  HapticFeedback::Sink sink;
  std::vector<HapticFeedback::Played> played;
};
State& TheState() {
  static State s;
  return s;
}
constexpr size_t kMaxRecorded = 256;  // a long session keeps only the latest pulses
}  // namespace

void HapticFeedback::Play(Pulse pulse) {
  State& s = TheState();
  const uint64_t frame = platform::Engine::HasCurrent() ? platform::Engine::Current().clock().frameCount() : 0;
  // Dropping the front entry keeps the record oldest first; at 256 entries, the new pulse replaces
  // the oldest.
  if (s.played.size() >= kMaxRecorded) s.played.erase(s.played.begin());
  s.played.push_back({pulse, frame});
  // Recording comes first, so a sink that reads played() already finds this pulse there.
  if (s.sink) s.sink(pulse);
}

void HapticFeedback::SetSink(Sink sink) { TheState().sink = std::move(sink); }

const std::vector<HapticFeedback::Played>& HapticFeedback::played() noexcept { return TheState().played; }

int HapticFeedback::CountOf(Pulse pulse) noexcept {
  int n = 0;
  for (const Played& p : TheState().played) n += p.pulse == pulse ? 1 : 0;
  return n;
}

void HapticFeedback::ForgetPlayed() noexcept { TheState().played.clear(); }

}  // namespace game
