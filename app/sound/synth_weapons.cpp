// Rifle and hit sounds: the shot's crack, body, low thump and rolling tail; bolt and magazine clicks;
// the thud of a bullet in earth or flesh.
#include <algorithm>
#include <cmath>

#include "app/sound/synth_recipes.h"

namespace app::synth {

void MetalClick(Signal& s, platform::Random& rng, float start, float pitch, float level) {
  static constexpr float kPartials[] = {2150.0f, 3420.0f, 5310.0f, 7730.0f};
  static constexpr float kWeights[] = {1.0f, 0.7f, 0.45f, 0.25f};
  HighPass hp;
  hp.SetCutoff(2500.0f, s.rate);
  const size_t from = s.Index(start), to = std::min(s.Size(), s.Index(start + 0.06f));
  for (size_t i = from; i < to; ++i) {
    const float t = s.Time(i) - start;
    float ring = 0.0f;
    for (int k = 0; k < 4; ++k) ring += kWeights[k] * std::sin(kTau * kPartials[k] * pitch * t);
    s.data[i] += level * (0.5f * ring * std::exp(-t / 0.009f) + hp(Noise(rng)) * std::exp(-t / 0.003f));
  }
}

void Shot(Signal& s, platform::Random& rng) {
  HighPass crackFilter;
  crackFilter.SetCutoff(1800.0f, s.rate);
  LowPass bodyFilter, tailFilter;
  bodyFilter.SetCutoff(2600.0f, s.rate);
  tailFilter.SetCutoff(500.0f, s.rate);
  Phase thump;
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    const float n = Noise(rng);
    const float crack = crackFilter(n) * AttackDecay(t, 0.0004f, 0.010f);
    const float body = bodyFilter(n) * AttackDecay(t, 0.001f, 0.07f);
    thump.Advance(42.0f + 70.0f * std::exp(-t / 0.035f), s.rate);
    const float low = thump.Sine() * AttackDecay(t, 0.002f, 0.11f);
    // The report rolling back from the hills: a dark tail with a few slow swells.
    const float swell = 0.6f + 0.4f * std::sin(kTau * 3.0f * t + 1.0f);
    const float tail = tailFilter(n) * AttackDecay(t - 0.03f, 0.05f, 0.32f) * swell;
    s.data[i] = 1.2f * crack + 0.9f * body + 1.0f * low + 1.6f * tail;
  }
}

void Bolt(Signal& s, platform::Random& rng) {
  // Lift and draw back, then push forward and lock: two clicks with a short metal slide between them.
  MetalClick(s, rng, 0.015f, 1.0f, 1.0f);
  BandPass slide;
  slide.Set(1600.0f, 2.0f, s.rate);
  for (size_t i = s.Index(0.07f); i < std::min(s.Size(), s.Index(0.26f)); ++i)
    s.data[i] += 0.25f * slide(Noise(rng)) * Gate(s.Time(i), 0.07f, 0.26f, 0.04f);
  MetalClick(s, rng, 0.30f, 0.82f, 1.1f);
}

void Reload(Signal& s, platform::Random& rng) {
  // Magazine scraping home, a latch click, then the clack of the bolt closing with a small knock.
  BandPass scrape;
  for (size_t i = s.Index(0.04f); i < std::min(s.Size(), s.Index(0.36f)); ++i) {
    const float t = s.Time(i);
    if (i % 16 == 0) scrape.Set(700.0f + 1500.0f * (t - 0.04f), 3.0f, s.rate);
    s.data[i] += 0.45f * scrape(Noise(rng)) * Gate(t, 0.04f, 0.36f, 0.05f);
  }
  MetalClick(s, rng, 0.40f, 1.15f, 0.8f);
  MetalClick(s, rng, 0.66f, 0.7f, 1.0f);
  Phase knock;
  for (size_t i = s.Index(0.66f); i < s.Size(); ++i) {
    knock.Advance(150.0f, s.rate);
    s.data[i] += 0.6f * knock.Sine() * AttackDecay(s.Time(i) - 0.66f, 0.002f, 0.04f);
  }
}

void Impact(Signal& s, platform::Random& rng) {
  LowPass dirt;
  dirt.SetCutoff(1400.0f, s.rate);
  Phase thud;
  float debris = 0.0f;
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    thud.Advance(38.0f + 55.0f * std::exp(-t / 0.03f), s.rate);
    // Scattered grit: sparse clicks that thin out as the spray settles.
    if (rng.Value() < 0.004f * std::exp(-t / 0.08f)) debris = rng.Range(-0.6f, 0.6f);
    debris *= 0.93f;
    s.data[i] = 1.0f * thud.Sine() * AttackDecay(t, 0.001f, 0.06f) + 0.8f * dirt(Noise(rng)) * AttackDecay(t, 0.0008f, 0.045f) +
                debris;
  }
}

}  // namespace app::synth
