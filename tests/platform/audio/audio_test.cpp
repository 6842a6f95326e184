// Audio: the clip registry, what sources play and record, one-shots, mutes, pauses and real-time
// lengths, the backend the front end implements, and sources loaded from content.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/core/log.h"
#include "platform/scene/content_library.h"
#include "tests/support/test_host.h"

namespace {

using platform::AudioSource;
using platform::AudioSystem;
using platform::PlayRequest;
using platform::VoiceId;

// Stands in for the front end: remembers what it was told.
class FakeBackend : public platform::AudioBackend {
 public:
  // Keeps the request as it was first handed over, next to the volume, pause and stop state that
  // later calls change, so tests can check both.
  struct Voice {
    PlayRequest request;
    float volume = 0.0f;
    bool paused = false;
    bool stopped = false;
  };
  // Voices are appended in the order they start, so tests can address them by index. Stopped ones
  // stay in the list, where their flag can still be checked.
  void Play(const PlayRequest& r) override { voices.push_back({r, r.volume, r.paused, false}); }
  void Stop(VoiceId v) override { Find(v).stopped = true; }
  void SetPaused(VoiceId v, bool p) override { Find(v).paused = p; }
  void SetVolume(VoiceId v, float vol) override { Find(v).volume = vol; }
  Voice& Find(VoiceId v) {
    for (Voice& x : voices)
      if (x.request.voice == v) return x;
    // ADD_FAILURE marks the test as failed but does not leave the function, so a reference must
    // still be returned. The static voice takes whatever the caller writes to it.
    ADD_FAILURE() << "the backend was told about a voice it never started";
    static Voice none;
    return none;
  }
  std::vector<Voice> voices;
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    platform::RegisterAudioComponents();
    // The time checks in these tests rest on these lengths in seconds.
    audio().RegisterClip("shot", 1.2f);
    audio().RegisterClip("bolt", 0.5f);
    audio().RegisterClip("walkie", 2.0f);
    audio().SetBackend(&backend);
  }
  // Members are destroyed in reverse order, so backend goes before host. Detaching it first keeps
  // the audio system from holding a pointer to a destroyed backend.
  ~AudioTest() override { audio().SetBackend(nullptr); }
  AudioSystem& audio() { return host.engine().audio(); }
  // Puts a source on a new object. The object's name is what a play record gives as its source,
  // and an empty clip name leaves the source without a clip.
  AudioSource* Source(const std::string& name, const std::string& clip) {
    auto* s = host.Create(name)->AddComponent<AudioSource>();
    s->SetClip(clip);
    return s;
  }
  testing_support::TestHost host;
  FakeBackend backend;
};

// Tutorial: the rifle fires; the shot is heard for its length and recorded.
TEST_F(AudioTest, HelloWorldRifleShotIsRecordedAndEndsAfterItsLength) {
  // Three frames pass first so that the recorded frame and time are not 0: frame 3 at 1/60 s per
  // frame is 3/60 s.
  host.Step(3);
  AudioSource* rifle = Source("rifle", "shot");
  rifle->SetVolume(0.8f);
  rifle->Play();
  ASSERT_EQ(audio().plays().size(), 1u);
  const platform::PlayRecord& r = audio().plays()[0];
  EXPECT_EQ(r.clip, "shot");
  EXPECT_EQ(r.source, "rifle");
  EXPECT_EQ(r.frame, 3u);
  EXPECT_NEAR(r.time, 3.0 / 60.0, 1e-6);
  EXPECT_FLOAT_EQ(r.volume, 0.8f);
  EXPECT_FALSE(r.oneShot);
  ASSERT_EQ(backend.voices.size(), 1u);
  EXPECT_EQ(backend.voices[0].request.clip, "shot");
  EXPECT_FLOAT_EQ(backend.voices[0].volume, 0.8f);

  host.Step(66);  // 1.1 s
  EXPECT_TRUE(rifle->isPlaying());
  EXPECT_NEAR(rifle->time(), 1.1f, 1e-3f);
  // 66 + 12 = 78 frames make 1.3 s, past the clip's 1.2 s. The source then stops by itself and its
  // voice is no longer counted as live.
  host.Step(12);  // 1.3 s
  EXPECT_FALSE(rifle->isPlaying());
  EXPECT_EQ(audio().liveVoiceCount(), 0u);
}

TEST_F(AudioTest, SoundsRunOnRealTimeWhateverTheTimeScale) {
  struct Case {
    float timeScale;
    float pitch;
    float realSeconds;
    bool playing;
  };
  // The clip lasts 1.2 s divided by the pitch, whatever the time scale: at pitch 2 it ends after
  // 0.6 s, so it is over at 0.7 s; at pitch 0.5 it lasts 2.4 s and still sounds at 2.3 s.
  const Case cases[] = {
      {1.0f, 1.0f, 1.1f, true}, {1.0f, 1.0f, 1.3f, false},
      {0.0f, 1.0f, 1.3f, false},  // a paused game does not hold the sound
      {0.2f, 1.0f, 1.3f, false},  // nor does slow motion stretch it
      {1.0f, 2.0f, 0.7f, false},  // twice the pitch, half the length
      {1.0f, 0.5f, 2.3f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timeScale << " " << c.pitch << " " << c.realSeconds);
    host.clock().SetTimeScale(c.timeScale);
    AudioSource* s = Source("bullet", "shot");
    s->SetPitch(c.pitch);
    s->Play();
    host.StepSeconds(c.realSeconds);
    EXPECT_EQ(s->isPlaying(), c.playing);
    // Rows that end with the sound still playing would otherwise leave it running into the next
    // row.
    s->Stop();
  }
}

TEST_F(AudioTest, PlayOneShotLeavesTheClipAndPlaysBesideIt) {
  AudioSource* hud = Source("InGameUI", "walkie");
  hud->SetVolume(0.5f);
  hud->Play();
  hud->PlayOneShot("bolt", 0.5f);
  EXPECT_EQ(hud->clip().name, "walkie");
  ASSERT_EQ(audio().plays().size(), 2u);
  EXPECT_TRUE(audio().plays()[1].oneShot);
  // A one-shot's volume is the source's volume times its own scale: 0.5 * 0.5 = 0.25. When the
  // source goes to 1.0 the scale stays, so the one-shot rises to 0.5.
  EXPECT_FLOAT_EQ(audio().plays()[1].volume, 0.25f);
  hud->SetVolume(1.0f);  // applies to what is sounding, one-shots in proportion
  EXPECT_FLOAT_EQ(backend.voices[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(backend.voices[1].volume, 0.5f);

  // A one-shot alone keeps the source playing; Play restarts only the main clip.
  AudioSource* menu = Source("menu", "");
  menu->PlayOneShot("bolt");
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_FALSE(menu->clip().IsSet());
  host.StepSeconds(0.6f);
  EXPECT_FALSE(menu->isPlaying());
}

TEST_F(AudioTest, MutedPlaysAreRecordedSilentAndHeardWhenTheMuteLifts) {
  struct Case {
    bool globalMute;
    bool sourceMute;
  };
  const Case cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.globalMute << c.sourceMute);
    // The record and the fake's voices are cleared for each row, so index 0 always means the sound
    // this row starts.
    audio().ClearRecord();
    backend.voices.clear();
    audio().SetMuted(c.globalMute);
    AudioSource* s = Source("deer", "walkie");
    s->SetMute(c.sourceMute);
    s->SetVolume(0.6f);
    s->Play();
    const bool silent = c.globalMute || c.sourceMute;
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_EQ(audio().plays()[0].muted, silent);
    // A mute silences a sound without stopping it, so the source still counts as playing and the
    // play is still recorded.
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(backend.voices.size(), 1u);
    EXPECT_FLOAT_EQ(backend.voices[0].volume, silent ? 0.0f : 0.6f);
    audio().SetMuted(false);
    s->SetMute(false);
    // Lifting both mutes must bring the running voice back to the source's own volume, with no new
    // Play.
    EXPECT_FLOAT_EQ(backend.voices[0].volume, 0.6f);
    s->Stop();
    EXPECT_TRUE(backend.voices[0].stopped);
  }
}

TEST_F(AudioTest, PauseHoldsTheSoundAndItsTime) {
  AudioSource* s = Source("radio", "walkie");
  s->Play();
  host.StepSeconds(0.5f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(backend.voices[0].paused);
  host.StepSeconds(5.0f);
  // Five seconds of pause are longer than the 2 s clip, so the sound survives only if its time
  // stands still. After UnPause it goes on from 0.5 s and reaches 1.5 s.
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->UnPause();
  host.StepSeconds(1.0f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.5f, 1e-3f);

  // The listener pause holds every source except those that ignore it.
  AudioSource* menu = Source("menu", "walkie");
  menu->SetIgnoreListenerPause(true);
  menu->Play();
  // From here only the menu source advances: the radio waits at 1.5 s while the menu reaches 1 s.
  // Lifting the pause for 0.6 s then takes the radio to 2.1 s.
  audio().SetListenerPaused(true);
  host.StepSeconds(1.0f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.5f, 1e-3f);
  EXPECT_NEAR(menu->time(), 1.0f, 1e-3f);
  audio().SetListenerPaused(false);
  host.StepSeconds(0.6f);
  EXPECT_FALSE(s->isPlaying());  // 2.1 s of a 2 s clip
}

TEST_F(AudioTest, LoopsPlayUntilStopped) {
  AudioSource* s = Source("engine", "bolt");
  s->SetLoop(true);
  s->Play();
  host.StepSeconds(1.25f);
  EXPECT_TRUE(s->isPlaying());
  // 1.25 s of a 0.5 s clip is two full loops and 0.25 s; time() reports the position within the
  // loop.
  EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, DisabledSourcesPlayNothingAndDisablingStopsThem) {
  AudioSource* s = Source("rifle", "shot");
  s->Play();
  s->SetEnabled(false);  // the game's sound switch turns the sources off
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(backend.voices[0].stopped);
  std::vector<std::string> warnings;
  // The sink writes to a local vector by reference, so the old sink must be put back before the
  // vector goes out of scope.
  platform::LogSink old = platform::SetLogSink([&](platform::LogLevel, const std::string& l) { warnings.push_back(l); });
  s->Play();
  s->PlayOneShot("bolt");
  platform::SetLogSink(old);
  // The one record is from the Play before the source was disabled. The two refused calls add
  // none, and they share a single warning.
  EXPECT_EQ(audio().plays().size(), 1u);
  EXPECT_EQ(warnings.size(), 1u);  // said once, not on every call

  AudioSource* cry = Source("deer", "walkie");
  cry->Play();
  host.scenes().Destroy(&cry->gameObject());
  host.Step();
  // The refused plays never reached the backend, so the deer's voice is the second one. Destroying
  // its object has to silence it without a call to Stop.
  EXPECT_TRUE(backend.voices[1].stopped);
}

TEST_F(AudioTest, UnknownClipPlaysWithTheFallbackLengthAndIsReportedOnce) {
  std::vector<std::string> warnings;
  platform::LogSink old = platform::SetLogSink([&](platform::LogLevel, const std::string& l) { warnings.push_back(l); });
  AudioSource* s = Source("bear", "clip_nobody_made");
  s->Play();
  // Playing the same unknown name again must not add a second warning.
  s->Play();
  platform::SetLogSink(old);
  EXPECT_EQ(warnings.size(), 1u);
  // The waits are derived from the constant: the first ends 0.1 s before the fallback length and
  // the second 0.1 s after it.
  host.StepSeconds(AudioSystem::kUnknownClipSeconds - 0.1f);
  EXPECT_TRUE(s->isPlaying());
  host.StepSeconds(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ClipListsLoadWholeOrNotAtAll) {
  std::string error;
  EXPECT_TRUE(audio().LoadClips(nlohmann::json::parse(R"({"clips": [{"name": "tick", "length": 0.05},
                                                                   {"name": "coin", "length": 0.4}]})"),
                                "audio/clips.json", &error));
  EXPECT_FLOAT_EQ(audio().ClipLength("coin"), 0.4f);
  // The first three lists open with a valid "roar" entry before the faulty one: an empty name, a
  // zero length, a repeated name. The fourth has an unknown field and the last lacks the "clips"
  // key.
  const char* bad[] = {
      R"({"clips": [{"name": "roar", "length": 2}, {"name": "", "length": 1}]})",
      R"({"clips": [{"name": "roar", "length": 2}, {"name": "hiss", "length": 0}]})",
      R"({"clips": [{"name": "roar", "length": 2}, {"name": "roar", "length": 1}]})",
      R"({"clips": [{"name": "roar", "length": 2, "loudness": 3}]})",
      R"({"sounds": []})",
  };
  platform::LogSink old = platform::SetLogSink([](platform::LogLevel, const std::string&) {});
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    error.clear();
    EXPECT_FALSE(audio().LoadClips(nlohmann::json::parse(text), "audio/clips.json", &error));
    EXPECT_NE(error.find("audio/clips.json"), std::string::npos);
    // A loader that registered entries as it read them would already have added "roar" by the time
    // it met the fault.
    EXPECT_EQ(audio().FindClip("roar"), nullptr);
  }
  platform::SetLogSink(old);
}

TEST(AudioContent, SourceFromContentPlaysOnAwakeAndRejectsBadClipFields) {
  platform::RegisterAudioComponents();
  testing_support::TempDir dir;
  dir.WriteFile("templates/bird.json", R"({"object": {"id": "bird", "components": [
    {"type": "AudioSource", "clip": "chirp", "volume": 0.3, "loop": true}]}})");
  dir.WriteFile("templates/quiet.json", R"({"object": {"id": "quiet", "components": [
    {"type": "AudioSource", "clip": null}]}})");
  dir.WriteFile("audio/clips.json", R"({"clips": [{"name": "chirp", "length": 0.5}]})");
  dir.WriteFile("templates/broken.json", R"({"object": {"id": "broken", "components": [
    {"type": "AudioSource", "clip": 7}]}})");
  // The content files are written before the host is created on their directory, and dir is
  // declared first, so it outlives the host.
  testing_support::TestHost host(platform::EngineConfig{"", dir.path()});
  AudioSystem& audio = host.engine().audio();
  std::string error;
  ASSERT_TRUE(audio.LoadClipList(host.engine().content(), &error)) << error;
  EXPECT_FLOAT_EQ(audio.ClipLength("chirp"), 0.5f);

  platform::SceneObject* bird = host.engine().content().Instantiate(platform::Prefab{"bird"});
  ASSERT_NE(bird, nullptr);
  // Creating the object is enough to start the sound. The content does not mention playOnAwake, so
  // this also checks its default.
  ASSERT_EQ(audio.plays().size(), 1u);  // playOnAwake
  EXPECT_EQ(audio.plays()[0].clip, "chirp");
  EXPECT_TRUE(audio.plays()[0].loop);
  EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.3f);

  platform::SceneObject* quiet = host.engine().content().Instantiate(platform::Prefab{"quiet"});
  ASSERT_NE(quiet, nullptr);
  // A null clip is valid content: the object is created with no clip set, and nothing is played or
  // recorded.
  EXPECT_FALSE(quiet->GetComponent<AudioSource>()->clip().IsSet());
  EXPECT_EQ(audio.plays().size(), 1u);

  std::vector<std::string> errors;
  platform::LogSink old = platform::SetLogSink([&](platform::LogLevel, const std::string& l) { errors.push_back(l); });
  // A clip that is neither a string nor null fails the whole object, not just its audio component.
  EXPECT_EQ(host.engine().content().Instantiate(platform::Prefab{"broken"}), nullptr);
  platform::SetLogSink(old);
  // The fatal check comes first because errors[0] may not be read when the list is empty.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("field \"clip\""), std::string::npos) << errors[0];
}

}  // namespace
