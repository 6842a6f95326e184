// TimelinePlayer: a cutscene of activation, transform and signal tracks; pause, resume, stop and skip.
#include "platform/anim/timeline_player.h"

#include <gtest/gtest.h>

#include "platform/scene/content_library.h"
#include "tests/platform/anim/anim_test_support.h"

namespace {

using anim_test::EventRecorder;
using anim_test::LogCapture;
using platform::TimelinePlayer;
using platform::Vec3;

// Receives the cutscene's signals: one pauses the time line (as the splash's daily-reward check does).
class SignalReceiver : public platform::Behaviour {
 public:
  static void Describe(platform::TypeBuilder<SignalReceiver>& t) {
    t.Call("Mark", &SignalReceiver::Mark).Call("Hold", &SignalReceiver::Hold);
  }
  void Mark(int n) { marks.push_back(n); }
  void Hold() {
    marks.push_back(-1);
    if (player) player->Pause();
  }
  std::vector<int> marks;
  TimelinePlayer* player = nullptr;
};

platform::BoundCall CallOn(platform::SceneObject* target, const char* op, platform::Value arg = {}) {
  platform::BoundCall c;
  c.target = target;
  c.component = "SignalReceiver";
  c.operation = op;
  c.argument.value = arg;
  return c;
}

class TimelinePlayerTest : public ::testing::Test {
 protected:
  TimelinePlayerTest() {
    anim_test::RegisterAll();
    platform::TypeRegistry::Global().Register<SignalReceiver>("SignalReceiver");
    receiverObject = host.Create("receiver");
    receiver = receiverObject->AddComponent<SignalReceiver>();
  }

  // A 4-second cutscene: the logo shows from 1 s to 3 s, the camera flies from the origin to (10, 0, 0)
  // while turning 90 degrees between 0 s and 2 s, and signals mark 0.5 s, 2.5 s and the end.
  TimelinePlayer* MakeCutscene(const char* name) {
    platform::SceneObject* holder = host.Create(name);
    logo = host.Create(std::string(name) + "_logo");
    cam = host.Create(std::string(name) + "_cam");
    holder->SetActive(false);  // set up before it is first enabled
    auto* p = holder->AddComponent<TimelinePlayer>();
    p->playOnAwake = false;
    p->activation.push_back({logo, {{1.0f, 3.0f}}, platform::TimelinePostPlayback::LeaveAsIs});
    platform::TimelineTransformTrack fly;
    fly.target = cam;
    fly.keys = {{0.0f, Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 1, 1}}, {2.0f, Vec3{10, 0, 0}, Vec3{0, 90, 0}, Vec3{1, 1, 1}}};
    p->transforms.push_back(fly);
    p->signals.push_back({0.5f, {CallOn(receiverObject, "Mark", 1)}, false});
    p->signals.push_back({2.5f, {CallOn(receiverObject, "Mark", 2)}, false});
    p->signals.push_back({4.0f, {CallOn(receiverObject, "Mark", 3)}, true});
    p->onStopped.push_back(CallOn(receiverObject, "Mark", 99));
    holder->SetActive(true);
    return p;
  }

  testing_support::TestHost host;
  platform::SceneObject* receiverObject = nullptr;
  SignalReceiver* receiver = nullptr;
  platform::SceneObject* logo = nullptr;
  platform::SceneObject* cam = nullptr;
};

TEST_F(TimelinePlayerTest, PlaysItsTracksAndSignalsInTimeAndReportsTheEndOnce) {
  TimelinePlayer* p = MakeCutscene("intro");
  int reports = 0;
  p->AddStoppedListener([&](TimelinePlayer&) { ++reports; });
  p->Play();
  EXPECT_FALSE(logo->activeSelf());  // before its clip

  p->Advance(1.0);
  EXPECT_TRUE(logo->activeSelf());
  EXPECT_NEAR(cam->transform().localPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(cam->transform().localEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(receiver->marks, (std::vector<int>{1}));

  p->Advance(2.5);  // to 3.5 s: the logo's clip is over, the camera holds its last key
  EXPECT_FALSE(logo->activeSelf());
  EXPECT_NEAR(cam->transform().localPosition().x, 10.0f, 1e-4f);
  EXPECT_EQ(receiver->marks, (std::vector<int>{1, 2}));
  EXPECT_TRUE(p->isPlaying());

  p->Advance(5.0);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_DOUBLE_EQ(p->time(), 4.0);
  EXPECT_EQ(receiver->marks, (std::vector<int>{1, 2, 3, 99}));  // the end's signal, then the report
  EXPECT_EQ(reports, 1);
  p->Advance(1.0);
  p->Stop();  // already stopped: nothing more is reported
  EXPECT_EQ(reports, 1);
}

TEST_F(TimelinePlayerTest, SkippingLeavesWhatPlayingToTheEndLeaves) {
  // Two copies of the cutscene whose logo stays up to the end: one plays out, one is skipped early.
  TimelinePlayer* played = MakeCutscene("played");
  played->activation[0].clips = {{1.0f, 4.0f}};
  platform::SceneObject* playedLogo = logo;
  platform::SceneObject* playedCam = cam;
  played->Play();
  played->Advance(10.0);
  EXPECT_EQ(receiver->marks, (std::vector<int>{1, 2, 3, 99}));
  receiver->marks.clear();

  TimelinePlayer* skipped = MakeCutscene("skipped");
  skipped->activation[0].clips = {{1.0f, 4.0f}};
  skipped->Play();
  skipped->Advance(0.2);
  skipped->SkipToEnd();
  EXPECT_FALSE(skipped->isPlaying());
  EXPECT_DOUBLE_EQ(skipped->time(), played->time());
  EXPECT_TRUE(playedLogo->activeSelf());
  EXPECT_EQ(logo->activeSelf(), playedLogo->activeSelf());
  EXPECT_EQ(cam->transform().localPosition(), playedCam->transform().localPosition());
  EXPECT_LT(platform::Quat::Angle(cam->transform().localRotation(), playedCam->transform().localRotation()), 1e-3f);
  // The jumped-over signals stay unsent except the retroactive one; the stop is reported once.
  EXPECT_EQ(receiver->marks, (std::vector<int>{3, 99}));
  EXPECT_EQ(skipped->stopCount(), 1);
}

TEST_F(TimelinePlayerTest, ASignalThatPausesHoldsAtItsTimeUntilResumed) {
  TimelinePlayer* p = MakeCutscene("splash");
  p->signals[0].calls = {CallOn(receiverObject, "Hold")};
  receiver->player = p;
  p->Play();
  p->Advance(2.0);  // the pause at 0.5 s swallows the rest of the step
  EXPECT_TRUE(p->isPaused());
  EXPECT_DOUBLE_EQ(p->time(), 0.5);
  EXPECT_NEAR(cam->transform().localPosition().x, 2.5f, 1e-4f);
  p->Advance(1.0);
  EXPECT_DOUBLE_EQ(p->time(), 0.5);

  p->Play();  // resumes (does not restart)
  p->Advance(1.0);
  EXPECT_DOUBLE_EQ(p->time(), 1.5);
  EXPECT_EQ(receiver->marks, (std::vector<int>{-1}));  // the pausing signal ran once
}

TEST_F(TimelinePlayerTest, PlaysOnScaledTimeWhenEnabledAndHaltsQuietlyWhenTakenAway) {
  TimelinePlayer* p = MakeCutscene("ride");
  p->playOnAwake = true;
  p->gameObject().SetActive(false);
  p->gameObject().SetActive(true);  // activating the cutscene object starts it
  EXPECT_TRUE(p->isPlaying());

  host.clock().SetTimeScale(0.0f);
  host.Step(30, 0.1f);
  EXPECT_DOUBLE_EQ(p->time(), 0.0);  // stands still while the game does
  host.clock().SetTimeScale(1.0f);
  host.Step(10, 0.1f);
  EXPECT_NEAR(p->time(), 1.0, 1e-4);

  p->gameObject().SetActive(false);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->stopCount(), 0);  // not reported as finished
  EXPECT_EQ(receiver->marks, (std::vector<int>{1}));
}

TEST(TimelinePlayerContentTest, ContentNamesTracksAndRejectsKeysOutOfOrder) {
  anim_test::RegisterAll();
  platform::TypeRegistry::Global().Register<SignalReceiver>("SignalReceiver");
  testing_support::TempDir dir;
  testing_support::TestHost h(platform::EngineConfig{"", dir.path()});
  dir.WriteFile("templates/cut.json", R"({"object": {"id": "cut", "name": "cut", "children": [
    {"id": "logo", "name": "logo", "active": false},
    {"id": "rx", "name": "rx", "components": [{"type": "SignalReceiver"}]},
    {"id": "tl", "name": "tl", "components": [{"type": "TimelinePlayer", "playOnAwake": true,
      "activation": [{"target": "logo", "clips": [{"start": 0.0, "end": 1.0}], "postPlayback": "Inactive"}],
      "transforms": [{"target": "logo", "ease": "InOutSine",
                      "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [0, 2, 0]}]}],
      "signals": [{"time": 0.5, "calls": [{"target": "rx", "operation": "Mark", "argument": 7}]}],
      "onStopped": [{"target": "rx", "component": "SignalReceiver", "operation": "Mark", "argument": 8}]}]}]}})");
  platform::SceneObject* cut = h.engine().content().Instantiate(platform::Prefab{"cut"});
  ASSERT_NE(cut, nullptr);
  auto* p = cut->GetComponentInChildren<TimelinePlayer>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_DOUBLE_EQ(p->Length(), 1.0);
  h.Step(30, 0.05f);
  EXPECT_FALSE(p->isPlaying());
  platform::SceneObject* logoObject = cut->transform().Find("logo") ? &cut->transform().Find("logo")->gameObject() : nullptr;
  ASSERT_NE(logoObject, nullptr);
  EXPECT_FALSE(logoObject->activeSelf());  // put away when the cutscene stopped
  EXPECT_NEAR(logoObject->transform().localPosition().y, 2.0f, 1e-4f);
  auto* rx = cut->GetComponentInChildren<SignalReceiver>();
  ASSERT_NE(rx, nullptr);
  EXPECT_EQ(rx->marks, (std::vector<int>{7, 8}));

  LogCapture log;
  dir.WriteFile("templates/bad.json", R"({"object": {"id": "b", "name": "b", "components": [{"type": "TimelinePlayer",
    "transforms": [{"keys": [{"time": 2}, {"time": 1}]}]}]}})");
  EXPECT_EQ(h.engine().content().Instantiate(platform::Prefab{"bad"}), nullptr);
  EXPECT_EQ(log.Count("ascending time"), 1u);
}

}  // namespace
