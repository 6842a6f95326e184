// Interface and cue sounds: ticks, button blips, the walkie-talkie's crackle, coins, a heartbeat and a
// short voice-like call.
#include <algorithm>
#include <cmath>

#include "app/sound/synth_recipes.h"

namespace app::synth {

void Tick(Signal& s, platform::Random& rng) {
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    s.data[i] = std::sin(kTau * 2300.0f * t) * std::exp(-t / 0.006f) + 0.15f * Noise(rng) * std::exp(-t / 0.002f);
  }
}

void Button(Signal& s, platform::Random&) {
  Phase tone;
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    tone.Advance(700.0f + 400.0f * std::min(t / 0.04f, 1.0f), s.rate);
    s.data[i] = tone.Sine() * AttackDecay(t, 0.003f, 0.035f);
  }
}

void Walkie(Signal& s, platform::Random& rng) {
  // Squelch open, a radio hiss band-limited to a speech channel with crackles and dropouts, a roger beep.
  // Two poles each way keep the hiss inside the 300..3000 Hz channel of a handheld radio.
  HighPass low1, low2;
  low1.SetCutoff(300.0f, s.rate);
  low2.SetCutoff(300.0f, s.rate);
  LowPass high1, high2, fade;
  high1.SetCutoff(2800.0f, s.rate);
  high2.SetCutoff(2800.0f, s.rate);
  fade.SetCutoff(8.0f, s.rate);
  float crackle = 0.0f, dropout = 1.0f;
  const float beepStart = 0.66f;
  const float duration = s.Time(s.Size());
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    if (rng.Value() < 0.0025f) crackle = rng.Range(-1.0f, 1.0f);
    crackle *= 0.85f;
    if (i % 512 == 0) dropout = rng.Value() < 0.2f ? 0.25f : 1.0f;
    const float hiss = high2(high1(low2(low1(Noise(rng))))) * fade(dropout);
    const float body = Gate(t, 0.0f, beepStart, 0.01f) * (0.7f * hiss + 0.6f * crackle);
    const float squelch = 0.8f * Noise(rng) * AttackDecay(t, 0.001f, 0.01f);
    const float beep = 0.5f * std::sin(kTau * 1250.0f * t) * Gate(t, beepStart + 0.02f, std::min(beepStart + 0.1f, duration), 0.005f);
    s.data[i] = body + squelch + beep;
  }
}

void Coin(Signal& s, platform::Random&) {
  // Two bright square-ish notes, a fourth apart, the second ringing out.
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    const float hz = t < 0.07f ? 988.0f : 1319.0f;
    const float level = t < 0.07f ? AttackDecay(t, 0.002f, 0.2f) : AttackDecay(t - 0.07f, 0.002f, 0.13f);
    s.data[i] = std::tanh(3.0f * std::sin(kTau * hz * t)) * level;
  }
}

void Heartbeat(Signal& s, platform::Random& rng) {
  // Lub-dub: two dull low thumps, the second a little higher and softer.
  LowPass soften;
  soften.SetCutoff(180.0f, s.rate);
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    const float lub = std::sin(kTau * 52.0f * t) * AttackDecay(t - 0.03f, 0.012f, 0.055f);
    const float dub = 0.75f * std::sin(kTau * 66.0f * t) * AttackDecay(t - 0.30f, 0.010f, 0.045f);
    s.data[i] = soften(lub + dub + 0.05f * Noise(rng) * (lub + dub));
  }
}

void VoiceCue(Signal& s, platform::Random& rng) {
  // Two quick syllables from a pulsed voice through moving vowel formants ("ah" gliding to "oh").
  Formant f1, f2, f3;
  Phase glottis;
  const float syllables[2][2] = {{0.0f, 0.2f}, {0.24f, 0.47f}};
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    const float glide = std::min(t / 0.47f, 1.0f);
    if (i % 16 == 0) {
      f1.filter.Set(750.0f - 250.0f * glide, 6.0f, s.rate);
      f2.filter.Set(1250.0f - 400.0f * glide, 8.0f, s.rate);
      f3.filter.Set(2500.0f, 10.0f, s.rate);
    }
    glottis.Advance(150.0f - 35.0f * glide, s.rate);
    // A narrow pulse rather than a plain sawtooth: richer in the harmonics a voice has.
    const float pulse = glottis.turns < 0.12f ? 1.0f - glottis.turns / 0.06f : 0.0f;
    const float excitation = pulse + 0.05f * Noise(rng);
    const float voiced = f1.filter(excitation) + 0.6f * f2.filter(excitation) + 0.25f * f3.filter(excitation);
    float level = 0.0f;
    for (const auto& syl : syllables) level += Gate(t, syl[0], syl[1], 0.025f);
    s.data[i] = voiced * level;
  }
}

}  // namespace app::synth

namespace app::synth {

void SplashTheme(Signal& s, platform::Random& rng) {
  // The splash scene's music, eight seconds that loop: a slow minor progression (A minor, F, C, E) of
  // soft detuned pads over a low drone, each chord swelling in and out within its two seconds so the
  // loop joins without a click.
  static const float chords[4][3] = {{220.0f, 261.63f, 329.63f},
                                     {174.61f, 220.0f, 261.63f},
                                     {196.0f, 261.63f, 329.63f},
                                     {164.81f, 207.65f, 246.94f}};
  LowPass warm;
  warm.SetCutoff(1400.0f, s.rate);
  for (size_t i = 0; i < s.Size(); ++i) {
    const float t = s.Time(i);
    const int c = static_cast<int>(t / 2.0f) % 4;
    const float local = std::fmod(t, 2.0f);
    const float swell = std::sin(platform::kPi * local / 2.0f);
    float v = 0.0f;
    for (float hz : chords[c])
      v += std::sin(kTau * hz * t) + 0.6f * std::sin(kTau * hz * 1.004f * t) + 0.25f * std::sin(kTau * hz * 2.0f * t);
    const float drone = 0.8f * std::sin(kTau * 55.0f * t) * (0.8f + 0.2f * std::sin(kTau * 0.125f * t));
    s.data[i] = warm(0.22f * v * swell * swell + drone * 0.5f + 0.01f * Noise(rng));
  }
}

}  // namespace app::synth
