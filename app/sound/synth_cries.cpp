// The calls of the stag, the wolf, the buffalo and the grazing giant: like the other animal calls, a
// voiced source (a sawtooth at a moving pitch, with breath noise) through formant band-passes under an
// envelope, each with a shape of its own so that a player knows the animal by its cry.
#include <algorithm>
#include <cmath>

#include "app/sound/synth_recipes.h"

namespace app::synth {

void StagBellow(Signal& s, platform::Random& rng) {
  // A rutting roar: a long, low, hoarse groan that rises into the chest and breaks off in two grunts.
  VoicedCall(
      s, rng, 0.0f, 1.05f, [](float t) { return 90.0f + 55.0f * std::sin(platform::kPi * std::min(t / 1.05f, 1.0f)); },
      [](float t) { return AttackDecay(t, 0.15f, 0.9f) * Gate(t, 0.0f, 1.05f, 0.08f); },
      {{420.0f, 3.0f, 1.0f}, {900.0f, 4.0f, 0.7f}, {2100.0f, 6.0f, 0.3f}}, 0.35f, 0.45f, 24.0f, Pitch::Steady);
  for (int g = 0; g < 2; ++g) {
    const float at = 1.15f + 0.22f * static_cast<float>(g);
    VoicedCall(
        s, rng, at, at + 0.14f, [](float t) { return 110.0f - 80.0f * t; },
        [](float t) { return 0.8f * AttackDecay(t, 0.01f, 0.07f); }, {{380.0f, 3.0f, 1.0f}, {850.0f, 4.0f, 0.6f}}, 0.45f,
        0.5f, 30.0f, Pitch::Steady);
  }
}

void WolfHowl(Signal& s, platform::Random& rng) {
  // A long, pure howl: it slides up an octave, holds with a slow waver and falls away at the end.
  VoicedCall(
      s, rng, 0.0f, 1.75f,
      [](float t) {
        const float glide = t < 0.35f ? 330.0f + 500.0f * t : (t < 1.3f ? 505.0f : 505.0f - 260.0f * (t - 1.3f));
        return glide * (1.0f + 0.025f * std::sin(kTau * 5.0f * t));
      },
      [](float t) { return AttackDecay(t, 0.25f, 1.6f) * Gate(t, 0.0f, 1.75f, 0.15f); },
      {{800.0f, 6.0f, 1.0f}, {1600.0f, 8.0f, 0.5f}, {2700.0f, 10.0f, 0.2f}}, 0.08f, 0.05f, 6.0f, Pitch::Steady);
}

void BuffaloBellow(Signal& s, platform::Random& rng) {
  // A deep, short, rumbling bellow: a snort of breath, then a low moan that dips as it ends.
  BandPass snort;
  snort.Set(700.0f, 1.5f, s.rate);
  for (size_t i = 0; i < s.Size() && s.Time(i) < 0.18f; ++i) s.data[i] += 0.6f * snort(Noise(rng)) * AttackDecay(s.Time(i), 0.01f, 0.12f);
  VoicedCall(
      s, rng, 0.15f, 1.15f, [](float t) { return 72.0f + 18.0f * t - 40.0f * t * t; },
      [](float t) { return AttackDecay(t, 0.12f, 0.8f) * Gate(t, 0.0f, 1.0f, 0.1f); },
      {{300.0f, 2.5f, 1.0f}, {650.0f, 3.5f, 0.7f}, {140.0f, 1.5f, 0.7f}}, 0.3f, 0.6f, 19.0f, Pitch::Steady);
}

void GrazerCall(Signal& s, platform::Random& rng) {
  // The grazing giant: two huge, hollow, foghorn-like hoots, far below any animal, the second lower.
  for (int h = 0; h < 2; ++h) {
    const float at = 0.0f + 1.05f * static_cast<float>(h);
    const float base = h == 0 ? 48.0f : 40.0f;
    VoicedCall(
        s, rng, at, at + 0.95f, [base](float t) { return base + 6.0f * std::sin(kTau * 0.8f * t); },
        [](float t) { return AttackDecay(t, 0.2f, 0.75f) * Gate(t, 0.0f, 0.95f, 0.12f); },
        {{180.0f, 2.0f, 1.0f}, {420.0f, 3.0f, 0.6f}, {90.0f, 1.5f, 0.8f}}, 0.12f, 0.15f, 8.0f, Pitch::Steady);
  }
}

}  // namespace app::synth
