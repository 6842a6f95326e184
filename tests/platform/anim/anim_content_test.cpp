// The animation components loaded from content: a template with an animator graph and a clip player,
// its copies, and bad content that fails the load with a line naming the file, object and field.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/scene/content_library.h"
#include "tests/platform/anim/anim_test_support.h"

namespace {

using anim_test::EventRecorder;
using anim_test::LogCapture;

// Writes JSON templates into a temporary folder, instantiates them through the content library and
// checks the animation components that result. This template serves the good case, in which a
// trigger leads from Walk into the leap and an exit time leads back. The other tests build their
// own: graphs that must fail to load, and one that loads but loses its unusable transitions.
// Behaviour is checked by stepping the host in steps of 0.1 s, failures by the captured log lines.
const char* kDinoTemplate = R"({"object": {"id": "zide", "name": "zide", "components": [
  {"type": "EventRecorder"},
  {"type": "Animator", "defaultState": "Walk", "speed": 1.0,
   "states": [
     {"name": "Walk", "length": 1.0, "loop": true},
     {"name": "RunJumpStart", "length": 0.8, "pose": "leap",
      "events": [{"time": 0.5, "name": "HitcountIncrement", "arg": 1}]},
     {"name": "R_AttackMidAir", "length": 0.6, "pose": "recoil"}],
   "parameters": [{"name": "AttackTrigger", "type": "Trigger"},
                  {"name": "AnimType", "type": "Int", "default": 1}],
   "transitions": [
     {"from": "Any", "to": "RunJumpStart", "duration": 0.1,
      "conditions": [{"parameter": "AttackTrigger"}]},
     {"from": "RunJumpStart", "to": "Walk", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]},
  {"type": "Animation", "clip": "idle",
   "clips": [{"name": "idle", "length": 2.0, "wrap": "Loop"}, {"name": "death", "length": 1.0}]}]}})";

class AnimContentTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the host already exists here. The types must
  // be registered before the first Copy, whose templates name them.
  AnimContentTest() { anim_test::RegisterAll(); }
  // The file name and the prefab name must match, since the library finds the template by that
  // name. Returns null when the load fails.
  platform::SceneObject* Copy(const std::string& name, const std::string& text) {
    dir.WriteFile("templates/" + name + ".json", text);
    return host->engine().content().Instantiate(platform::Prefab{name});
  }
  // Must stay declared above host: host takes this path when it is built, and members are
  // destroyed in reverse order, so the folder outlasts the engine.
  testing_support::TempDir dir;
  std::unique_ptr<testing_support::TestHost> host =
      std::make_unique<testing_support::TestHost>(platform::EngineConfig{"", dir.path()});
};

TEST_F(AnimContentTest, TemplateGraphLeapsOnItsTriggerAndReturns) {
  platform::SceneObject* zide = Copy("zide", kDinoTemplate);
  ASSERT_NE(zide, nullptr);
  auto* animator = zide->GetComponent<platform::Animator>();
  auto* clips = zide->GetComponent<platform::LegacyAnimation>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(clips, nullptr);
  EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
  EXPECT_EQ(animator->GetInteger("AnimType"), 1);
  EXPECT_TRUE(clips->IsPlaying("idle"));  // playAutomatically with the default clip

  animator->SetTrigger("AttackTrigger");
  host->Step(1, 0.1f);
  // The blend into the leap lasts 0.1 s and is still under way after this one step, so the leap is
  // the next state and not yet the current one.
  EXPECT_EQ(animator->GetNextStateName(), "RunJumpStart");
  // The leap lasts 0.8 s and leaves at exit time 1.0, its end, with no blend back. Ten steps of
  // 0.1 s cover that. Its event at 0.5 is normalized, so it falls 0.4 s into the clip and must
  // fire once.
  host->Step(10, 0.1f);
  EXPECT_TRUE(animator->IsInState("Walk"));  // the leap ran to its end and went back
  EXPECT_EQ(zide->GetComponent<EventRecorder>()->hitCount, 1);

  // A copy of the live object carries the graph, not the run-time state.
  animator->Play("R_AttackMidAir");
  platform::SceneObject* twin = host->engine().content().Instantiate(*zide);
  ASSERT_NE(twin, nullptr);
  // The source was just put into R_AttackMidAir, so Walk here can come from the default state
  // alone.
  EXPECT_EQ(twin->GetComponent<platform::Animator>()->GetCurrentStateName(), "Walk");
  // The template gives Walk no pose, yet the copy reports one: the state's name in lower case.
  EXPECT_EQ(twin->GetComponent<platform::Animator>()->CurrentPose().pose, "walk");
}

TEST_F(AnimContentTest, BadGraphsFailTheLoadNamingTheField) {
  struct Case {
    const char* components;
    const char* says;
  };
  // Each entry holds one mistake. The misspelt "lenght" is deliberate: an unknown field must fail
  // the load instead of being ignored.
  const Case cases[] = {
      {R"({"type": "Animator", "states": [{"name": "Walk", "length": 0}]})", "length must be above 0"},
      {R"({"type": "Animator", "states": [{"name": "Walk", "speed": -1}]})", "speed must be 0 or more"},
      {R"({"type": "Animator", "states": [{"name": "Walk", "events": [{"time": 1.5, "name": "Bite"}]}]})",
       "normalized, 0..1"},
      {R"({"type": "Animator", "transitions": [{"from": "Any", "to": "Walk"}]})", "needs a condition or an exit time"},
      {R"({"type": "Animator", "parameters": [{"name": "AnimType", "type": "Integer"}]})", "unknown value \"Integer\""},
      {R"({"type": "Animator", "parameters": [{"name": "AnimType", "type": "Int", "default": true}]})",
       "must be an integer"},
      {R"({"type": "Animator", "states": [{"name": "Walk", "lenght": 1}]})", "unknown record field \"lenght\""},
      {R"({"type": "Animation", "clips": [{"name": "idle", "wrap": "Repeat"}]})", "unknown value \"Repeat\""},
      {R"({"type": "Animation", "clips": [{"length": 1}]})", "needs a \"name\""},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // Made anew for each case, so the first line belongs to this load and not to an earlier one.
    LogCapture log;
    // A new name for each case gives it a file of its own, and lets the check below tell which
    // file the message names.
    const std::string name = "bad" + std::to_string(i++);
    EXPECT_EQ(Copy(name, std::string(R"({"object": {"id": "deer", "components": [)") + c.components + "]}}"), nullptr);
    // Stops the test here when nothing was logged, since lines[0] of an empty vector must not be
    // read.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find(name + ".json"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("deer"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
  }
}

TEST_F(AnimContentTest, TransitionsToMissingStatesAreReportedAndDropped) {
  LogCapture log;
  // Neither transition can work: no state is called "walk", and a trigger cannot be compared with
  // Greater. Unlike the mistakes in the test above, these cost the transition and not the whole
  // object.
  platform::SceneObject* deer = Copy("deer", R"({"object": {"id": "deer", "components": [
    {"type": "Animator", "states": [{"name": "idle", "loop": true}],
     "parameters": [{"name": "Walk", "type": "Trigger"}],
     "transitions": [{"from": "Any", "to": "walk", "conditions": [{"parameter": "Walk"}]},
                     {"from": "idle", "to": "idle", "conditions": [{"parameter": "Walk", "mode": "Greater"}]}]}]}})");
  ASSERT_NE(deer, nullptr);
  auto* animator = deer->GetComponent<platform::Animator>();
  animator->SetTrigger("Walk");
  host->Step(3, 0.1f);
  EXPECT_TRUE(animator->IsInState("idle"));
  // A transition that fires would use up the trigger. Being in idle proves little by itself,
  // because the second transition leads from idle back to idle.
  EXPECT_TRUE(animator->IsTriggerSet("Walk"));
  // Exactly one report for each dropped transition, even though the animator has run three steps
  // by now.
  EXPECT_EQ(log.Count("no state \"walk\""), 1u);
  EXPECT_EQ(log.Count("cannot use mode \"Greater\""), 1u);
}

}  // namespace
