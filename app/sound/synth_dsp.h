#pragma once
// Small building blocks for the procedural sounds: a float signal, envelopes, one-pole and band-pass
// filters. Header-only, pure, deterministic; used only by the synth recipes.
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/random.h"

namespace app::synth {

inline constexpr float kTau = 2.0f * platform::kPi;

struct Signal {
  std::vector<float> data;  // -1..1 before normalising, but may exceed it while mixing
  int rate = 22050;         // samples per second

  [[nodiscard]] size_t Size() const noexcept { return data.size(); }
  [[nodiscard]] float Time(size_t i) const noexcept { return static_cast<float>(i) / static_cast<float>(rate); }
  [[nodiscard]] size_t Index(float seconds) const noexcept {
    return seconds <= 0.0f ? 0 : static_cast<size_t>(seconds * static_cast<float>(rate));
  }
};

// Linear rise over `attack` seconds, then exponential fall with time constant `decay` seconds; 0 before t = 0.
[[nodiscard]] inline float AttackDecay(float t, float attack, float decay) noexcept {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// 1 inside [start, end] with linear fades of `fade` seconds at both ends, 0 outside.
[[nodiscard]] inline float Gate(float t, float start, float end, float fade) noexcept {
  if (t <= start || t >= end) return 0.0f;
  return std::fmin(1.0f, std::fmin((t - start) / fade, (end - t) / fade));
}

[[nodiscard]] inline float Noise(platform::Random& rng) noexcept { return rng.Range(-1.0f, 1.0f); }

struct LowPass {
  float a = 1.0f, y = 0.0f;
  void SetCutoff(float hz, int rate) noexcept { a = 1.0f - std::exp(-kTau * hz / static_cast<float>(rate)); }
  float operator()(float x) noexcept { return y += a * (x - y); }
};

struct HighPass {
  LowPass low;
  void SetCutoff(float hz, int rate) noexcept { low.SetCutoff(hz, rate); }
  float operator()(float x) noexcept { return x - low(x); }
};

// Band-pass with 0 dB at the centre (RBJ cookbook); cheap enough to retune every few samples.
struct BandPass {
  float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Set(float hz, float q, int rate) noexcept {
    const float w = kTau * std::fmin(hz, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate);
    const float alpha = std::sin(w) / (2.0f * q), a0 = 1.0f + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.0f * std::cos(w) / a0;
    a2 = (1.0f - alpha) / a0;
  }
  float operator()(float x) noexcept {
    const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Phase accumulator for oscillators whose pitch changes over time.
struct Phase {
  float turns = 0.0f;  // 0..1
  float Advance(float hz, int rate) noexcept {
    turns += hz / static_cast<float>(rate);
    turns -= std::floor(turns);
    return turns;
  }
  [[nodiscard]] float Sine() const noexcept { return std::sin(kTau * turns); }
  [[nodiscard]] float Saw() const noexcept { return 2.0f * turns - 1.0f; }
};

}  // namespace app::synth
