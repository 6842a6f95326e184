#pragma once
// The recipe of every procedural sound. Each writes into a zeroed signal whose length the clip table
// chose, drawing randomness only from the generator it is given, so a clip is the same on every run.
// Levels are relative: the synthesizer normalises the result.
#include <algorithm>
#include <cstddef>

#include "app/sound/synth_dsp.h"

namespace app::synth {

// Weapons and hits (synth_weapons.cpp).
void Shot(Signal& s, platform::Random& rng);
void Bolt(Signal& s, platform::Random& rng);
void Reload(Signal& s, platform::Random& rng);
void Impact(Signal& s, platform::Random& rng);
// Animals (synth_animals.cpp).
void DeerCry(Signal& s, platform::Random& rng);
void BoarGrunt(Signal& s, platform::Random& rng);
void BearRoar(Signal& s, platform::Random& rng);
void DinoRoar(Signal& s, platform::Random& rng);
void PteroScreech(Signal& s, platform::Random& rng);
// More animal calls (synth_cries.cpp).
void StagBellow(Signal& s, platform::Random& rng);
void WolfHowl(Signal& s, platform::Random& rng);
void BuffaloBellow(Signal& s, platform::Random& rng);
void GrazerCall(Signal& s, platform::Random& rng);
// Interface and cues (synth_interface.cpp).
void Tick(Signal& s, platform::Random& rng);
void Button(Signal& s, platform::Random& rng);
void Walkie(Signal& s, platform::Random& rng);
void Coin(Signal& s, platform::Random& rng);
void Heartbeat(Signal& s, platform::Random& rng);
void VoiceCue(Signal& s, platform::Random& rng);
void SplashTheme(Signal& s, platform::Random& rng);  // music of the splash scene (a loop)

// Shared by several recipes: a short metallic click (inharmonic partials plus a noise tick) at `start`
// seconds, its partials scaled by `pitch`.
void MetalClick(Signal& s, platform::Random& rng, float start, float pitch, float level);
// A formant: a band-pass the voice's source goes through, and that band's gain in the mix.
struct Formant {
  BandPass filter;
  float gain = 1.0f;
};

// A formant band of a call: centre (Hz), resonance (Q) and gain.
struct FormantBand {
  float hz, q, gain;
};

// Whether a call's pitch wavers with its roughness (a growl) or holds to pitch(t).
enum class Pitch { Steady, Jittery };

// Adds a voiced call over [start, end) seconds: pitch(t) in Hz and level(t) 0..1 with t from the start, a
// sawtooth source through one to four formant bands. `breath` (0..1) mixes noise into the source, `rough`
// (0..1) is the depth of an amplitude flutter at `flutterHz`, and with Pitch::Jittery the depth of a pitch
// jitter too.
template <class PitchFn, class LevelFn, size_t N>
void VoicedCall(Signal& s, platform::Random& rng, float start, float end, PitchFn pitch, LevelFn level,
                const FormantBand (&bands)[N], float breath, float rough, float flutterHz, Pitch jittery) {
  static_assert(N >= 1 && N <= 4, "a call has one to four formant bands");
  Formant formants[N];
  for (size_t k = 0; k < N; ++k) {
    formants[k].filter.Set(bands[k].hz, bands[k].q, s.rate);
    formants[k].gain = bands[k].gain;
  }
  Phase source, flutter;
  LowPass jitter;
  jitter.SetCutoff(30.0f, s.rate);
  const size_t to = std::min(s.Size(), s.Index(end));
  for (size_t i = s.Index(start); i < to; ++i) {
    const float t = s.Time(i) - start;
    const float wobble = jittery == Pitch::Jittery ? 1.0f + 0.8f * jitter(Noise(rng)) * rough : 1.0f;
    source.Advance(pitch(t) * wobble, s.rate);
    flutter.Advance(flutterHz, s.rate);
    const float excitation = (1.0f - breath) * source.Saw() + breath * Noise(rng);
    float voiced = 0.0f;
    for (size_t k = 0; k < N; ++k) voiced += formants[k].gain * formants[k].filter(excitation);
    s.data[i] += voiced * (1.0f - rough * (0.5f + 0.5f * flutter.Sine())) * level(t);
  }
}

}  // namespace app::synth
