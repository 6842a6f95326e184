#pragma once
// Procedural sound clips, synthesized at start-up instead of shipped: mono 16-bit PCM at the rate asked
// for (22050 or 44100 Hz are the usual). Every clip comes from its own fixed seed, so the same name and
// rate always give the same samples. Peaks are normalised to about -1 dBFS. Pure CPU; knows nothing
// of playback.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct SynthClipInfo {
  std::string_view name;
  float seconds;  // length of the clip
};

// "shot", "bolt", "reload", "impact", "deer_cry", "boar_grunt", "bear_roar", "dino_roar",
// "ptero_screech", "stag_bellow", "wolf_howl", "buffalo_bellow", "grazer_call", "tick", "button", "walkie", "coin", "heartbeat", "voice_cue", "splash_theme".
[[nodiscard]] const std::vector<SynthClipInfo>& SynthClips();

inline constexpr int kSynthMinRate = 8000;   // samples per second
inline constexpr int kSynthMaxRate = 96000;  // samples per second
// The clip's samples; empty (and logged) for an unknown name or a rate outside kSynthMinRate..kSynthMaxRate.
[[nodiscard]] std::vector<int16_t> Synthesize(const std::string& name, int sampleRate);

}  // namespace app
