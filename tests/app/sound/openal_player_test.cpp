// The OpenAL player on OpenAL Soft's "null" output (it mixes in real time and plays to nowhere, so
// timing and source states are real), and with a device that cannot be opened, which is what a machine
// without a sound card gives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/sound/openal_player.h"
#include "platform/core/log.h"
#include "tests/support/library_in_process.h"

namespace {

std::vector<int16_t> Tone(int samples) { return std::vector<int16_t>(static_cast<size_t>(samples), 1200); }

// OpenAL Soft reads its driver list once, at its first use in the process.
void UseNullOutput() { setenv("ALSOFT_DRIVERS", "null", 1); }

bool OpenAlInProcess() { return testing_support::LibraryInProcess("libopenal.so.1"); }

// Looked at while the process starts, before any test opened a player.
const bool openAlAtStart = OpenAlInProcess();

TEST(OpenAlPlayer, TheLibraryComesWithTheFirstOpenNotWithTheProcess) {
  EXPECT_FALSE(openAlAtStart) << "the executable loads OpenAL at start: runs without sound pay for it";
  UseNullOutput();
  app::OpenAlPlayer player;
  (void)player.Open(2);  // with or without a device, the library is there now
  EXPECT_TRUE(OpenAlInProcess());
}

TEST(OpenAlPlayer, WithoutADeviceItSaysSoOnceAndEverythingIsSafe) {
  UseNullOutput();
  std::vector<std::string> logged;
  auto previous = platform::SetLogSink([&](platform::LogLevel, const std::string& line) { logged.push_back(line); });
  app::OpenAlPlayer player;
  EXPECT_FALSE(player.Open(8, "no such device"));
  EXPECT_TRUE(player.Silent());
  const int clip = player.LoadClip("shot", Tone(2205), 22050);
  EXPECT_EQ(clip, player.FindClip("shot"));
  EXPECT_FLOAT_EQ(player.ClipSeconds(clip), 0.1f);
  const app::Voice v = player.Play(clip, 1.0f, true);
  EXPECT_FALSE(v.Valid());
  EXPECT_FALSE(player.IsPlaying(v));
  player.Stop(v);
  player.StopAll();
  player.SetMuted(true);
  EXPECT_TRUE(player.Muted());
  platform::SetLogSink(previous);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no such device"), std::string::npos);
}

class NullDevicePlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    UseNullOutput();
    if (!player_.Open(2)) GTEST_SKIP() << "OpenAL Soft's null output is not available here";
  }
  app::OpenAlPlayer player_;
};

TEST_F(NullDevicePlayer, ClipPlaysUntilItEndsOrIsStopped) {
  const int shortClip = player_.LoadClip("tick", Tone(2205), 22050);  // 0.1 s
  const int longClip = player_.LoadClip("roar", Tone(22050 * 5), 22050);
  const app::Voice a = player_.Play(shortClip);
  const app::Voice b = player_.Play(longClip);
  EXPECT_TRUE(player_.IsPlaying(a));
  EXPECT_TRUE(player_.IsPlaying(b));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(player_.IsPlaying(a));
  EXPECT_TRUE(player_.IsPlaying(b));
  player_.Stop(b);
  EXPECT_FALSE(player_.IsPlaying(b));
}

TEST_F(NullDevicePlayer, ReusedSourceLeavesTheOldVoiceStaleAndLoopsAreStolenLast) {
  const int clip = player_.LoadClip("long", Tone(22050 * 5), 22050);
  const app::Voice loop = player_.Play(clip, 1.0f, true);
  const app::Voice first = player_.Play(clip);
  const app::Voice second = player_.Play(clip);  // both sources busy: takes the one-shot's source, not the loop's
  EXPECT_TRUE(player_.IsPlaying(loop));
  EXPECT_TRUE(player_.IsPlaying(second));
  EXPECT_FALSE(player_.IsPlaying(first));
  player_.Stop(first);  // stale: must not stop `second`, which now owns that source
  EXPECT_TRUE(player_.IsPlaying(second));
}

TEST(OpenAlPlayer, ClipsLoadedWhileSilentPlayOnceADeviceOpens) {
  UseNullOutput();
  app::OpenAlPlayer later;
  EXPECT_FALSE(later.Open(4, "no such device"));
  const int clip = later.LoadClip("coin", Tone(22050), 22050);
  if (!later.Open(4)) GTEST_SKIP() << "OpenAL Soft's null output is not available here";
  EXPECT_TRUE(later.IsPlaying(later.Play(clip)));
}

TEST_F(NullDevicePlayer, BadClipsAreRefused) {
  EXPECT_EQ(player_.LoadClip("empty", {}, 22050), -1);
  EXPECT_EQ(player_.LoadClip("norate", Tone(10), 0), -1);
  EXPECT_FALSE(player_.Play(42).Valid());
  EXPECT_FALSE(player_.Play(-1).Valid());
}

}  // namespace
