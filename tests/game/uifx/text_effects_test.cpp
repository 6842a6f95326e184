// Count-ups and typewriters on the clocks they run on (real time for the result screens, scaled time
// for AutoType), the long-shot banner's steps and markup, the objective lines, the stars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/uifx/text_effects.h"
#include "game/uifx/ui_animation.h"
#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using gameplay_test::GameplayHost;
using platform::SceneObject;

// Each test, or each pass of a loop over time scales, builds its own rig, so a changed time scale
// does not carry over.
struct Rig {
  GameplayHost game;
  SceneObject* Make(const std::string& name, bool active = true) {
    SceneObject* o = game.scenes().CreateObject(name);
    // An object made inactive lets a test add and fill in its components first; the effect then
    // begins at the test's own SetActive(true).
    if (!active) o->SetActive(false);
    return o;
  }
  void TimeScale(float s) { platform::Engine::Current().clock().SetTimeScale(s); }
};

TEST(TextCountChanger, CountsInHalfASecondOfRealTimeWhetherPausedOrNot) {
  // At scale 0 a count on scaled time would stand still, and at scale 1 the result has to be the
  // same.
  for (const float scale : {0.0f, 1.0f}) {
    Rig rig;
    SceneObject* o = rig.Make("coins");
    auto* text = o->AddComponent<platform::Text>();
    auto* counter = o->AddComponent<game::TextCountChanger>();
    counter->prefix = "+";
    rig.game.Step();
    rig.TimeScale(scale);
    counter->ChangeText(100, 300);
    // No step lies between ChangeText and this check, so the starting value must be written by the
    // call itself.
    EXPECT_EQ(text->text, "+100");
    rig.game.StepSeconds(0.25f);
    // substr(1) drops the "+" prefix. Halfway through the half second an even count from 100 to
    // 300 stands at 200, and the bounds leave 50 on either side.
    const int mid = std::stoi(text->text.substr(1));
    EXPECT_GT(mid, 150) << scale;
    EXPECT_LT(mid, 250) << scale;
    // This brings the total to 0.55 s, just past the end of the count.
    rig.game.StepSeconds(0.3f);
    EXPECT_EQ(text->text, "+300") << scale;
  }
}

TEST(Typewriters, TheRealTimeOnesTypeOnPausedScreensAndAutoTypeWaitsForTheGame) {
  for (const float scale : {0.0f, 1.0f}) {
    Rig rig;
    rig.TimeScale(scale);
    SceneObject* brief = rig.Make("brief", false);
    auto* briefText = brief->AddComponent<platform::Text>();
    auto* typed = brief->AddComponent<game::TypeAutomaticallyNew>();
    typed->story = "Hunt";
    SceneObject* story = rig.Make("story");
    auto* storyText = story->AddComponent<platform::Text>();
    auto* auto_ = story->AddComponent<game::AutoType>();
    auto_->txt = storyText;
    auto_->story = "Deer";
    brief->SetActive(true);
    // Four letters at 0.03 s take 0.12 s, so the word is complete at either time scale.
    rig.game.StepSeconds(0.2f);  // 0.03 s a letter
    EXPECT_EQ(briefText->text, "Hunt") << scale;
    rig.game.StepSeconds(0.3f);  // 0.05 s a letter of scaled time
    // At scale 1 four letters take 0.2 s of the 0.5 s that have passed. At scale 0 the first
    // letter is typed without a wait, and the wait after it never ends, which leaves "D".
    EXPECT_EQ(storyText->text, scale == 0.0f ? "D" : "Deer") << scale;
  }
}

TEST(Lerptext, CountsInStepsOnRealTimeAndEndsOnTheEndItself) {
  Rig rig;
  SceneObject* o = rig.Make("banner");
  auto* text = o->AddComponent<platform::Text>();
  auto* lerp = o->AddComponent<game::Lerptext>();
  lerp->colorRed = false;
  rig.game.Step();
  rig.TimeScale(0.0f);
  lerp->LerpScoreText(0.0f, 137.0f, 1.0f, text, "", "", false, 0.0f);
  std::vector<std::string> seen;
  for (int f = 0; f < 300; ++f) {
    // A frame of 1/240 s is shorter than the 1/137 s between steps, so no value is skipped between
    // two samples. The 28 steps to 140 take about 0.2 s of the 1.25 s sampled.
    rig.game.Step(1, 1.0f / 240.0f);
    if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
  }
  // Steps of 5 a 137th of a second apart, on real time while paused; the step past the end (140) is
  // replaced by the end in the same moment.
  std::vector<std::string> expected;
  for (int v = 5; v <= 135; v += 5) expected.push_back(std::to_string(v));
  expected.push_back("137");
  // The first recorded text is the one shown before the first step, so it is left out. The loop
  // records a text in its first frame, which keeps begin() + 1 within range.
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.end()), expected);
  EXPECT_EQ(game::Lerptext::Format(game::Lerptext::kDefaultPrefix, 250.0f, game::Lerptext::kDefaultSuffix, true),
            "<color=green>GREAT SHOT!\n DISTANCE </color><color=red>250</color> METERS");
  // The end lies below the start, so there is no upward count to run. The prefix and suffix are
  // still applied.
  lerp->LerpScoreText(300.0f, 120.0f, 1.0f, text, "to ", "m", false, 0.0f);
  rig.game.Step();
  EXPECT_EQ(text->text, "to 120m");  // nothing to count: the end at once, plain
}

TEST(TypeAutomaticallyNew1, TypesTheObjectivesOneLineEachAndTheFirstOfTwoFirst) {
  Rig rig;
  SceneObject* store = rig.Make("objectives");
  auto* objectives = store->AddComponent<game::StoreObjectiveText>();
  objectives->textToDisplay = {"Kill the deer", "Stay hidden"};
  SceneObject* panel = rig.Make("panel", false);
  auto* typer = panel->AddComponent<game::TypeAutomaticallyNew1>();
  typer->objectiveText = objectives;
  std::vector<platform::Text*> lines;
  // Three lines for two objectives, to cover the line that has no text of its own.
  for (int i = 0; i < 3; ++i) {
    lines.push_back(rig.Make("line" + std::to_string(i))->AddComponent<platform::Text>());
    typer->textObj.push_back(lines.back());
  }
  rig.TimeScale(0.0f);
  panel->SetActive(true);
  // The game is paused, so only real time can type the 13 and 11 letters within this 0.6 s.
  rig.game.StepSeconds(0.6f);
  EXPECT_EQ(lines[0]->text, "Kill the deer");
  EXPECT_EQ(lines[1]->text, "Stay hidden");
  EXPECT_EQ(lines[2]->text, "");  // more lines than objectives: the rest stay empty
}

TEST(StarFx, PopsTheStarsInTurnOnRealTimeThenCallsBack) {
  Rig rig;
  SceneObject* root = rig.Make("stars");
  auto* fx = root->AddComponent<game::starFxController>();
  std::vector<SceneObject*> stars;
  for (int i = 0; i < 3; ++i) {
    stars.push_back(rig.Make("star" + std::to_string(i)));
    fx->starFX.push_back(stars.back());
  }
  SceneObject* done = rig.Make("done", false);
  // The entry names a target, a type, a method and its arguments; here it amounts to
  // done->SetActive(true), which makes the callback visible to the test.
  fx->particleDoneCallBacks.push_back({done, "SceneObject", "SetActive", {platform::Value(true)}});
  // The stars are created active, and this step lets the controller hide them before the sequence
  // begins.
  rig.game.Step();
  EXPECT_FALSE(stars[0]->activeSelf());  // hidden at start
  rig.TimeScale(0.0f);
  fx->StartStarParticle();
  // The second star must still be hidden at 0.3 s, and the third star and the callback must both
  // have come by 0.7 s.
  rig.game.StepSeconds(0.3f);
  EXPECT_TRUE(stars[0]->activeSelf());
  EXPECT_FALSE(stars[1]->activeSelf());
  rig.game.StepSeconds(0.4f);
  EXPECT_TRUE(stars[2]->activeSelf());
  EXPECT_TRUE(done->activeSelf());
}

TEST(OnEnableUIAnimation, SlidesInOnRealTimeAndHidesItsTargetAfterDisable) {
  Rig rig;
  SceneObject* panel = rig.Make("panel", false);
  auto* anim = panel->AddComponent<game::OnEnableUIAnimation>();
  SceneObject* title = rig.Make("title");
  title->transform().SetParent(&panel->transform(), false);
  auto* rect = title->AddComponent<platform::RectTransform>();
  // This is the title's resting place. It is set before the panel is shown, because the slide has
  // to end exactly here.
  rect->anchoredPosition = {10.0f, 20.0f};
  anim->_rect_left = {rect};
  anim->_is_left = true;
  anim->moveSpeedLeft = 0.3f;
  rig.TimeScale(0.0f);
  panel->SetActive(true);
  rig.game.Step();
  // The place is x = 10, so the slide starts at 10 - 50 = -40. The tolerance of 2 allows for
  // movement within the first frame.
  EXPECT_NEAR(rect->anchoredPosition.x, -40.0f, 2.0f);  // 50 units to the left of its place
  rig.game.StepSeconds(0.4f);
  EXPECT_NEAR(rect->anchoredPosition.x, 10.0f, 1e-3f);
  // Shown again at once: it starts over from the same place, once.
  panel->SetActive(false);
  // There is no frame between hiding and showing. A slide that took its current, shifted position
  // as the resting place, or an old slide still running beside the new one, could leave the title
  // away from x = 10.
  panel->SetActive(true);
  rig.game.StepSeconds(0.4f);
  EXPECT_NEAR(rect->anchoredPosition.x, 10.0f, 1e-3f);

  rig.TimeScale(1.0f);
  anim->Disable(panel);
  // Together with the 0.1 s step below, this puts the hiding between 0.45 s and 0.55 s after the
  // call.
  rig.game.StepSeconds(0.45f);
  EXPECT_TRUE(panel->activeSelf());
  rig.game.StepSeconds(0.1f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST(DisableMe, HidesItsObjectAfterItsTimeOfScaledTimeEachTimeItIsShown) {
  Rig rig;
  SceneObject* hint = rig.Make("hint");
  hint->AddComponent<game::DisableMe>()->time = 1.0f;
  // The hint is active from its creation, so the first countdown runs without a SetActive call.
  rig.game.StepSeconds(1.1f);
  EXPECT_FALSE(hint->activeSelf());
  rig.TimeScale(0.0f);
  hint->SetActive(true);
  rig.game.StepSeconds(2.0f);
  EXPECT_TRUE(hint->activeSelf());  // stands still while paused
  rig.TimeScale(1.0f);
  // The two paused seconds did not count, so the hint needs its full second again from here.
  rig.game.StepSeconds(1.1f);
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
