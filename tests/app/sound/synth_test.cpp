// Procedural sounds: every clip exists at the usual rates, has the length the table promises, peaks just
// under full scale, replays identically, and sounds roughly like what it is named after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "app/sound/synth.h"
#include "platform/core/log.h"

namespace {

int Peak(const std::vector<int16_t>& pcm) {
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Sign changes per second: a rough measure of how bright a sound is.
float CrossingsPerSecond(const std::vector<int16_t>& pcm, int rate) {
  int crossings = 0;
  for (size_t i = 1; i < pcm.size(); ++i) crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
  return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(pcm.size());
}

TEST(Synth, TheGameGetsEveryClipItNeeds) {
  std::set<std::string> names;
  for (const app::SynthClipInfo& c : app::SynthClips()) names.insert(std::string(c.name));
  EXPECT_EQ(names.size(), app::SynthClips().size()) << "names repeat";
  for (const char* wanted : {"shot", "bolt", "reload", "impact", "deer_cry", "boar_grunt", "bear_roar", "dino_roar",
                             "ptero_screech", "stag_bellow", "wolf_howl", "buffalo_bellow", "grazer_call", "tick", "button",
                             "walkie", "coin", "heartbeat", "voice_cue"})
    EXPECT_TRUE(names.count(wanted)) << wanted;
}

TEST(Synth, EveryClipHasItsLengthPeaksJustBelowFullScaleAndReplays) {
  for (int rate : {22050, 44100})
    for (const app::SynthClipInfo& c : app::SynthClips()) {
      const std::string name(c.name);
      const std::vector<int16_t> pcm = app::Synthesize(name, rate);
      EXPECT_EQ(pcm.size(), static_cast<size_t>(std::lround(c.seconds * static_cast<float>(rate)))) << name << " " << rate;
      const int peak = Peak(pcm);
      EXPECT_GE(peak, 28000) << name << " " << rate;  // normalised, not quiet
      EXPECT_LE(peak, 29500) << name << " " << rate;  // and never clipped
      EXPECT_EQ(pcm, app::Synthesize(name, rate)) << name << " " << rate;
      EXPECT_LT(std::abs(pcm.back()), 200) << name << " ends in a click";
    }
}

TEST(Synth, UnknownNameOrRateGivesNothingAndSaysWhy) {
  std::vector<std::string> logged;
  auto previous = platform::SetLogSink([&](platform::LogLevel, const std::string& line) { logged.push_back(line); });
  EXPECT_TRUE(app::Synthesize("gunshot", 22050).empty());
  EXPECT_TRUE(app::Synthesize("shot", 0).empty());
  EXPECT_TRUE(app::Synthesize("shot", 1000000).empty());
  platform::SetLogSink(previous);
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("gunshot"), std::string::npos);
}

TEST(Synth, ClipsSoundLikeTheirNames) {
  struct Case {
    const char* name;
    float minCrossings, maxCrossings;  // per second
  };
  const Case cases[] = {
      {"heartbeat", 50, 400},        {"dino_roar", 100, 1200}, {"bear_roar", 150, 1500},
      {"ptero_screech", 2000, 9000}, {"tick", 2500, 9000},     {"coin", 1500, 4000},
      {"grazer_call", 30, 600},      {"wolf_howl", 300, 2500},
  };
  for (const Case& c : cases) {
    const float z = CrossingsPerSecond(app::Synthesize(c.name, 22050), 22050);
    EXPECT_GE(z, c.minCrossings) << c.name;
    EXPECT_LE(z, c.maxCrossings) << c.name;
  }
  // A shot hits hard at once: its loudest moment is in the first 30 ms.
  const std::vector<int16_t> shot = app::Synthesize("shot", 22050);
  const auto loudest = std::max_element(shot.begin(), shot.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  EXPECT_LT(loudest - shot.begin(), 22050 * 3 / 100);
}

}  // namespace
