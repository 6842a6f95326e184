// The clip table and the common finish: render the recipe, fade the last few milliseconds, normalise
// and convert to 16-bit.
#include "app/sound/synth.h"

#include <algorithm>
#include <cmath>

#include "app/sound/synth_recipes.h"
#include "platform/core/log.h"

namespace app {

namespace {

using Recipe = void (*)(synth::Signal&, platform::Random&);

struct ClipRecipe {
  SynthClipInfo info;
  Recipe render;
};

// The single table behind both the public list and Synthesize. A clip's seconds here set the
// length of the signal its recipe renders into.
const std::vector<ClipRecipe>& Recipes() {
  static const std::vector<ClipRecipe> recipes = {
      {{"shot", 1.2f}, synth::Shot},          {{"bolt", 0.55f}, synth::Bolt},
      {{"reload", 0.9f}, synth::Reload},      {{"impact", 0.35f}, synth::Impact},
      {{"deer_cry", 0.9f}, synth::DeerCry},   {{"boar_grunt", 0.7f}, synth::BoarGrunt},
      {{"bear_roar", 1.6f}, synth::BearRoar}, {{"dino_roar", 2.2f}, synth::DinoRoar},
      {{"ptero_screech", 1.2f}, synth::PteroScreech},
      {{"stag_bellow", 1.6f}, synth::StagBellow}, {{"wolf_howl", 1.8f}, synth::WolfHowl},
      {{"buffalo_bellow", 1.2f}, synth::BuffaloBellow}, {{"grazer_call", 2.1f}, synth::GrazerCall},
      {{"tick", 0.05f}, synth::Tick},         {{"button", 0.12f}, synth::Button},
      {{"walkie", 0.8f}, synth::Walkie},      {{"coin", 0.45f}, synth::Coin},
      {{"heartbeat", 0.9f}, synth::Heartbeat}, {{"voice_cue", 0.5f}, synth::VoiceCue},
      {{"splash_theme", 8.0f}, synth::SplashTheme},
  };
  return recipes;
}

// The seed depends on the name alone, so adding or reordering clips leaves the noise of the others
// unchanged.
uint64_t SeedFor(std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

constexpr float kPeak = 0.89f;  // about -1 dBFS

}  // namespace

const std::vector<SynthClipInfo>& SynthClips() {
  static const std::vector<SynthClipInfo> infos = [] {
    std::vector<SynthClipInfo> v;
    for (const ClipRecipe& r : Recipes()) v.push_back(r.info);
    return v;
  }();
  return infos;
}

std::vector<int16_t> Synthesize(const std::string& name, int sampleRate) {
  if (sampleRate < kSynthMinRate || sampleRate > kSynthMaxRate) {
    platform::LogError("synth: sample rate %d Hz for '%s' is outside %d..%d", sampleRate, name.c_str(), kSynthMinRate,
                       kSynthMaxRate);
    return {};
  }
  for (const ClipRecipe& r : Recipes()) {
    if (r.info.name != name) continue;
    synth::Signal s;
    s.rate = sampleRate;
    // Length in samples, starting as silence: 0.9 s at 22050 Hz gives 19845 zeros, so recipes can
    // add to the signal.
    s.data.assign(static_cast<size_t>(std::lround(r.info.seconds * static_cast<float>(sampleRate))), 0.0f);
    platform::Random rng(SeedFor(r.info.name));
    r.render(s, rng);

    const size_t fade = std::min(s.Size(), s.Index(0.008f));
    // Runs backwards from the end: the last sample is multiplied by 0, the one before by 1 / fade,
    // and so on, so the clip ends without a click. The fade is capped at the clip's length.
    for (size_t i = 0; i < fade; ++i) s.data[s.Size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    float peak = 0.0f;
    // Measured after the fade, so the gain fits what is really heard. fmax passes over NaN, but an
    // infinite sample makes the peak infinite.
    for (float v : s.data) peak = std::fmax(peak, std::fabs(v));
    // A peak of 0.445 gives a gain of 2. A silent clip or an infinite peak gives 0, so the whole
    // clip comes out silent rather than dividing by nearly nothing.
    const float gain = peak > 1e-9f && std::isfinite(peak) ? kPeak / peak : 0.0f;
    std::vector<int16_t> pcm(s.Size());
    for (size_t i = 0; i < s.Size(); ++i) {
      const float v = std::isfinite(s.data[i]) ? s.data[i] * gain : 0.0f;
      // The loudest sample lands at 0.89 * 32767, about 29163. NaN samples were already turned to
      // 0, since they cannot be rounded to an integer.
      pcm[i] = static_cast<int16_t>(std::lround(platform::Clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
  }
  platform::LogError("synth: no sound named '%s'", name.c_str());
  return {};
}

}  // namespace app
