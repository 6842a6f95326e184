// Animal calls: a voiced source (sawtooth at a moving pitch, roughened by noise) shaped by formant
// band-passes and an envelope. Bigger animals sit lower, rougher and longer.
#include <algorithm>
#include <cmath>

#include "app/sound/synth_recipes.h"

namespace app::synth {

void DeerCry(Signal& s, platform::Random& rng) {
  // A high, nasal bleat: a quick rise, then a falling cry with a little vibrato.
  static constexpr FormantBand kFormants[] = {{950.0f, 5.0f, 1.0f}, {1900.0f, 7.0f, 0.7f}, {3100.0f, 9.0f, 0.35f}};
  VoicedCall(
      s, rng, 0.0f, 0.85f,
      [](float t) {
        const float contour = t < 0.12f ? 520.0f + 1300.0f * t : 676.0f - 330.0f * (t - 0.12f);
        return contour * (1.0f + 0.03f * std::sin(kTau * 6.0f * t));
      },
      [](float t) { return Gate(t, 0.0f, 0.85f, 0.05f) * (t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.35f); }, kFormants,
      0.15f, 0.1f, 22.0f, Pitch::Jittery);
}

void BoarGrunt(Signal& s, platform::Random& rng) {
  // Three short, low, snorting grunts.
  static constexpr FormantBand kFormants[] = {{380.0f, 3.0f, 1.0f}, {850.0f, 4.0f, 0.6f}, {1900.0f, 5.0f, 0.25f}};
  float start = 0.0f;
  for (int g = 0; g < 3; ++g) {
    const float base = rng.Range(78.0f, 96.0f), length = rng.Range(0.11f, 0.16f);
    VoicedCall(
        s, rng, start, start + length, [base](float t) { return base - 60.0f * t; },
        [length](float t) { return AttackDecay(t, 0.012f, length * 0.45f); }, kFormants, 0.35f, 0.45f, 38.0f,
        Pitch::Jittery);
    start += length + rng.Range(0.05f, 0.08f);
  }
}

void BearRoar(Signal& s, platform::Random& rng) {
  // A deep roar that swells, peaks and sinks, rough all the way through.
  static constexpr FormantBand kFormants[] = {
      {480.0f, 3.0f, 1.0f}, {1050.0f, 4.0f, 0.7f}, {2300.0f, 5.0f, 0.35f}, {180.0f, 2.0f, 0.6f}};
  VoicedCall(
      s, rng, 0.0f, 1.55f,
      [](float t) { return t < 0.5f ? 95.0f + 70.0f * t : 130.0f - 40.0f * (t - 0.5f); },
      [](float t) { return AttackDecay(t, 0.18f, 0.6f) * Gate(t, 0.0f, 1.55f, 0.1f); }, kFormants, 0.3f, 0.55f,
      27.0f, Pitch::Jittery);
}

void DinoRoar(Signal& s, platform::Random& rng) {
  // Huge and slow: a very low bellow under a screeching overtone that fades first.
  static constexpr FormantBand kLow[] = {{260.0f, 2.0f, 1.0f}, {620.0f, 3.0f, 0.7f}, {120.0f, 1.5f, 0.8f}};
  static constexpr FormantBand kHigh[] = {{1400.0f, 4.0f, 0.6f}, {2600.0f, 5.0f, 0.3f}};
  VoicedCall(
      s, rng, 0.0f, 2.15f, [](float t) { return 62.0f - 10.0f * t; },
      [](float t) { return AttackDecay(t, 0.3f, 1.0f) * Gate(t, 0.0f, 2.15f, 0.15f); }, kLow, 0.35f, 0.6f, 17.0f,
      Pitch::Jittery);
  VoicedCall(
      s, rng, 0.05f, 1.3f, [](float t) { return 150.0f - 30.0f * t; },
      [](float t) { return 0.5f * AttackDecay(t, 0.2f, 0.35f); }, kHigh, 0.4f, 0.5f, 21.0f, Pitch::Jittery);
}

void PteroScreech(Signal& s, platform::Random& rng) {
  // A piercing, frequency-modulated shriek that climbs and falls away.
  BandPass hiss;
  hiss.Set(3200.0f, 2.0f, s.rate);
  Phase carrier, modulator, tremolo;
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    const float pitch = t < 0.3f ? 1400.0f + 3000.0f * t : std::max(900.0f, 2300.0f - 1100.0f * (t - 0.3f));
    modulator.Advance(95.0f, s.rate);
    carrier.Advance(pitch * (1.0f + 0.12f * modulator.Sine()), s.rate);
    tremolo.Advance(33.0f, s.rate);
    const float harsh = std::tanh(2.5f * carrier.Sine());
    const float level = AttackDecay(t, 0.03f, 0.45f) * Gate(t, 0.0f, 1.15f, 0.05f) * (0.75f + 0.25f * tremolo.Sine());
    s.data[i] = level * (0.8f * harsh + 0.5f * hiss(Noise(rng)));
  }
}

}  // namespace app::synth
