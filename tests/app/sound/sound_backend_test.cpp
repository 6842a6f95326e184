// The engine's sounds through the front end's backend: clips by name, the sound switch, pauses, distance,
// and clip names that have no sound. A recording output stands in for OpenAL.
#include "app/sound/sound_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sound/synth.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/core/log.h"
#include "tests/support/test_host.h"

namespace {

// Each started voice stays in `played` for good, so a voice's slot is its index there and a test
// can still read its volume and flags after it was stopped.
class RecordingOutput final : public app::VoiceOutput {
 public:
  struct Played {
    std::string clip;
    float volume = 0.0f;
    bool loop = false;
    bool paused = false;
    bool stopped = false;
  };
  // The index found here is the handle that Play takes.
  [[nodiscard]] int FindClip(std::string_view name) const override {
    for (size_t i = 0; i < clips.size(); ++i)
      if (clips[i] == name) return static_cast<int>(i);
    // Play does not check its index, so a name that is not in `clips` must be turned away on this
    // answer before Play is reached.
    return -1;
  }
  // The slot is the list's size after the push, less one: the first sound of a test gets slot 0,
  // the second slot 1. The last argument is not recorded.
  app::Voice Play(int clip, float volume, bool loop, float) override {
    played.push_back({clips[static_cast<size_t>(clip)], volume, loop, false, false});
    return {static_cast<int>(played.size()) - 1, 1};
  }
  void Stop(app::Voice v) override { played[static_cast<size_t>(v.slot)].stopped = true; }
  void SetPaused(app::Voice v, bool p) override { played[static_cast<size_t>(v.slot)].paused = p; }
  void SetVolume(app::Voice v, float volume) override { played[static_cast<size_t>(v.slot)].volume = volume; }
  // A recorded clip never runs out by itself: it counts as playing until Stop, even while paused
  // or at volume 0.
  [[nodiscard]] bool IsPlaying(app::Voice v) const override { return !played[static_cast<size_t>(v.slot)].stopped; }

  // The tests' clip names have to be in this list, except "trumpet", which must stay out because
  // the test of a missing sound depends on it.
  std::vector<std::string> clips = {"shot", "walkie", "deer_cry"};
  std::vector<Played> played;
};

// Members are built in the order host, output, backend and destroyed in reverse. The backend holds
// on to the output it is given, so `output` has to stay declared before it.
class SoundBackendTest : public ::testing::Test {
 protected:
  SoundBackendTest() {
    platform::RegisterAudioComponents();
    host.engine().audio().SetBackend(&backend);
  }
  // This body runs before any member is destroyed. The backend goes first, while the host's engine
  // is still there, so the engine has to drop its pointer here.
  ~SoundBackendTest() override { host.engine().audio().SetBackend(nullptr); }
  // Makes a new object with its own source on every call, so two sources of the same clip are
  // independent.
  platform::AudioSource* Source(const std::string& clip) {
    auto* s = host.Create("source " + clip)->AddComponent<platform::AudioSource>();
    // Only the test's own calls may start a voice; otherwise the indices into `played` would not
    // follow the order of those calls.
    s->SetPlayOnAwake(false);
    s->SetClip(clip);
    return s;
  }
  testing_support::TestHost host;
  RecordingOutput output;
  app::SoundBackend backend{output};
};

TEST_F(SoundBackendTest, SourcesPlayTheirClipsByNameAtTheirVolume) {
  auto* rifle = Source("shot");
  rifle->SetVolume(0.8f);
  rifle->Play();
  // The source itself is never started, so this adds one entry, at the volume given with the call.
  Source("walkie")->PlayOneShot("walkie", 0.5f);
  ASSERT_EQ(output.played.size(), 2u);
  EXPECT_EQ(output.played[0].clip, "shot");
  EXPECT_FLOAT_EQ(output.played[0].volume, 0.8f);
  EXPECT_EQ(output.played[1].clip, "walkie");
  EXPECT_FLOAT_EQ(output.played[1].volume, 0.5f);
  rifle->Stop();
  EXPECT_TRUE(output.played[0].stopped);
}

TEST_F(SoundBackendTest, TheSoundSwitchSilencesWhatPlaysAndWhatStarts) {
  auto* radio = Source("walkie");
  radio->SetLoop(true);
  radio->Play();
  host.engine().audio().SetMuted(true);
  EXPECT_FLOAT_EQ(output.played[0].volume, 0.0f);
  // A sound started while muted still gets its voice, at volume 0, so there is an entry 1 to look
  // at.
  Source("shot")->Play();
  EXPECT_FLOAT_EQ(output.played[1].volume, 0.0f) << "started while muted";
  host.engine().audio().SetMuted(false);
  // The looping voice is the same entry as before: muting took its volume to 0 without ending it,
  // and unmuting brings back the source's own volume.
  EXPECT_FLOAT_EQ(output.played[0].volume, 1.0f);
}

TEST_F(SoundBackendTest, APausedListenerHoldsTheVoices) {
  Source("walkie")->Play();
  host.engine().audio().SetListenerPaused(true);
  EXPECT_TRUE(output.played[0].paused);
  host.engine().audio().SetListenerPaused(false);
  EXPECT_FALSE(output.played[0].paused);
}

TEST_F(SoundBackendTest, PlacedSoundsFadeWithDistanceFromTheListener) {
  backend.SetListener({0, 0, 0});
  auto* near = Source("deer_cry");
  near->SetSpatialBlend(1.0f);
  near->Play();
  platform::AudioSource* far = Source("deer_cry");
  // Four times the full-volume distance gives a quarter of the volume, 1 / 4 = 0.25, as checked
  // below.
  far->transform().SetPosition({0, 0, 4 * app::kFullVolumeMetres});
  far->SetSpatialBlend(1.0f);
  far->Play();
  // Stands as far away as `far` but keeps its default spatial blend, so only the blend can explain
  // the different volume.
  platform::AudioSource* flat = Source("deer_cry");
  flat->transform().SetPosition({0, 0, 4 * app::kFullVolumeMetres});
  flat->Play();
  ASSERT_EQ(output.played.size(), 3u);
  EXPECT_FLOAT_EQ(output.played[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(output.played[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(output.played[2].volume, 1.0f) << "interface and voice sounds are not placed";
  far->SetVolume(0.5f);
  // The source's 0.5 is multiplied by the distance's 0.25. A change that passed the new volume
  // straight on would give 0.5 here.
  EXPECT_FLOAT_EQ(output.played[1].volume, 0.125f) << "volume changes keep the distance";
}

TEST_F(SoundBackendTest, AClipWithoutASoundIsReportedOnceAndStaysSilent) {
  std::vector<std::string> lines;
  // The sink writes to the local `lines`, so it has to be taken out again before this test
  // returns.
  platform::SetLogSink([&](platform::LogLevel, const std::string& l) { lines.push_back(l); });
  // The engine is told of the clip while the output has no such name, so the missing sound comes
  // to light at the output.
  host.engine().audio().RegisterClip("trumpet", 1.0f);
  Source("trumpet")->Play();
  Source("trumpet")->Play();
  platform::SetLogSink(nullptr);
  EXPECT_TRUE(output.played.empty());
  int reports = 0;
  // Each matching line adds one, so a report for each of the two plays would make 2.
  for (const std::string& l : lines) reports += l.find("no sound made for clip 'trumpet'") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST(SynthesizedClips, EveryClipInTheGamesListHasASound) {
  const char* dir = std::getenv("LONGSHOT_CONTENT_DIR");
  ASSERT_TRUE(dir && *dir) << "CTest sets LONGSHOT_CONTENT_DIR";
  std::ifstream file(std::string(dir) + "/" + platform::AudioSystem::kClipListFile);
  ASSERT_TRUE(file) << "the game's clip list";
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object and so
  // fails the next check instead of throwing.
  const nlohmann::json list = nlohmann::json::parse(file, nullptr, false);
  ASSERT_TRUE(list.is_object() && list.contains("clips") && list["clips"].is_array());
  ASSERT_FALSE(list["clips"].empty());
  for (const nlohmann::json& clip : list["clips"]) {
    ASSERT_TRUE(clip.contains("name") && clip["name"].is_string());
    const std::string name = clip["name"].get<std::string>();
    // An expectation, not an assertion: the loop goes on, and one run names every clip that lacks
    // a sound.
    EXPECT_FALSE(app::Synthesize(name, 22050).empty()) << "no sound is made for the game's clip " << name;
  }
}

}  // namespace
