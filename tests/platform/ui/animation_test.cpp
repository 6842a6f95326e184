// The toolkit's tween components and the panel open/close animation run on real time, play both ways
// and report their ends; the immediate-mode list holds exactly this frame's repaint.
#include "tests/platform/ui/ui_test_support.h"

#include "platform/ui/gui.h"
#include "platform/ui/panel_animation.h"
#include "platform/ui/ui_tween.h"

using platform::SceneObject;
using platform::Vec3;
using ui_test::kFrame;
using ui_test::UiFixture;

namespace {

class Animations : public UiFixture {
 protected:
  // An object whose components are set up while it is hidden, then shown, as content does.
  template <class T>
  T* Hidden(const std::string& name, SceneObject** object) {
    *object = MakeRect(MakeCanvas(name + "Canvas"), name, {0.5f, 0.5f}, {0, 0}, {100, 100});
    (*object)->SetActive(false);
    // The component is added while its object is inactive, so a test can fill in the fields before
    // anything that runs on activation reads them.
    return (*object)->AddComponent<T>();
  }
  // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient that falls just
  // under an integer doesn't lose a frame.
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
};

}  // namespace

TEST_F(Animations, TweenPositionPlaysForwardAndBackOnRealTime) {
  SceneObject* o = nullptr;
  auto* tween = Hidden<platform::UiTweenPosition>("hint", &o);
  tween->from = {0, -100, 0};
  tween->to = {0, 0, 0};
  tween->duration = 1.0f;
  tween->delay = 0.25f;
  int finished = 0;
  tween->AddOnFinished([&] { ++finished; });
  o->SetActive(true);
  host.clock().SetTimeScale(0.0f);  // a paused screen

  tween->PlayForward();
  Seconds(0.125f);
  // The object keeps the y of 0 it was made with; `from` (-100) is not applied until the delay is
  // over.
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0.0f) << "nothing moves during the delay";
  Seconds(0.625f);
  // 0.75 s have passed, 0.25 of them delay, so the tween is 0.5 s into its 1 s and halfway from
  // -100 to 0.
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, -50.0f);
  EXPECT_EQ(finished, 0);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0.0f);
  EXPECT_EQ(finished, 1);

  // Backward play has no delay: after 0.25 s the object is already a quarter of the way from 0 to
  // -100.
  tween->PlayBackward();
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, -25.0f);
  // Only 0.75 s of the way back are left, so this runs past the end; the count of 2 below shows
  // that the end is reported once.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, -100.0f);
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(tween->totalDuration(), 1.25f);
}

TEST_F(Animations, TweenScaleBackwardFirstStartsFromTheEnd) {
  SceneObject* o = nullptr;
  auto* tween = Hidden<platform::UiTweenScale>("pop", &o);
  tween->from = {0, 0, 0};
  tween->to = {2, 2, 2};
  tween->duration = 0.5f;
  tween->ease = platform::Ease::OutBack;
  o->SetActive(true);
  // Nothing has played forward yet, so the tween has to begin at `to` (2) by itself instead of at
  // the object's current scale.
  tween->PlayBackward();
  Step();
  EXPECT_GT(o->transform().localScale().x, 1.0f) << "starts near the end value";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.0f);
}

TEST_F(Animations, PanelOpensWhenShownTogglesBothWaysAndHidesWhenClosed) {
  SceneObject* o = nullptr;
  auto* panel = Hidden<platform::PanelAnimation>("exitPanel", &o);
  panel->duration = 0.5f;
  panel->ease = platform::Ease::Linear;
  panel->fade = true;
  panel->hideWhenClosed = true;
  int opened = 0, closed = 0;
  panel->AddOnOpened([&] { ++opened; });
  panel->AddOnClosed([&] { ++closed; });
  EXPECT_FLOAT_EQ(panel->AnimationLength(), 0.5f);
  host.clock().SetTimeScale(0.0f);

  o->SetActive(true);
  // No frame has run since SetActive, so activation itself must set the closed scale; otherwise
  // the panel could be seen at full size before it opens.
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.0f) << "shown closed, then opens";
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.5f);
  // The test adds no CanvasGroup of its own; with `fade` set, the panel is expected to have one on
  // its object.
  EXPECT_FLOAT_EQ(o->GetComponent<platform::CanvasGroup>()->alpha, 0.5f);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
  EXPECT_EQ(opened, 1);

  panel->Toggle();  // close
  // isOpen tells which way the panel is heading, so it turns false at once while the closing
  // animation still has to run.
  EXPECT_FALSE(panel->isOpen());
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.5f);
  // Reversing keeps the speed: 0.125 s of a 0.5 s animation is a quarter, which takes the scale
  // from 0.5 to 0.75. The interrupted close is not reported, as `closed` is still 1 after the full
  // close below.
  panel->Toggle();  // open again from halfway
  Seconds(0.125f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.75f);
  Seconds(0.125f);
  EXPECT_EQ(opened, 2);
  panel->Close();
  Seconds(0.5f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(o->activeSelf()) << "hidden at the end of the close";
  // Activating the hidden object again is enough to open it; no call to Open is needed.
  o->SetActive(true);
  EXPECT_TRUE(panel->isOpen());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
}

namespace {

// Draws a crosshair in every repaint while enabled.
class Crosshair : public platform::Behaviour {
 public:
  void OnGUI() override {
    // 5% of the screen's width: 64 pixels on the 1280-wide screen, the width the test below
    // expects.
    const float size = 0.05f * static_cast<float>(platform::Gui::ScreenWidth());
    platform::Gui::DrawTexture({640 - size / 2, 360 - size / 2, size, size}, "crosshair", {1, 0, 0, 0.8f});
  }
};

}  // namespace

TEST_F(Animations, ImmediateModeListHoldsOnlyThisFramesRepaint) {
  auto* c = host.Create("gun")->AddComponent<Crosshair>();
  Step();
  ASSERT_EQ(ui().guiCommands().size(), 1u);
  EXPECT_EQ(ui().guiCommands()[0].name, "crosshair");
  EXPECT_FLOAT_EQ(ui().guiCommands()[0].rect.width, 64.0f);
  // Three more repaints still leave one command, so the list is emptied for every frame and
  // doesn't pile up.
  Step(3);
  EXPECT_EQ(ui().guiCommands().size(), 1u);
  c->SetEnabled(false);
  Step();
  EXPECT_TRUE(ui().guiCommands().empty());
}
