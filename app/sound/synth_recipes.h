#pragma once
// The recipe of every procedural sound. Each writes into a zeroed signal whose length the clip table
// chose, drawing randomness only from the generator it is given, so a clip is the same on every run.
// Levels are relative: the synthesizer normalises the result.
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
// Adds `source` filtered through formant band-passes (centre Hz, Q, gain) into `out` at sample i;
// the caller keeps the filters between samples.
struct Formant {
  BandPass filter;
  float gain = 1.0f;
};

}  // namespace app::synth
