// FPSInputController: the look finger is tracked only while the on-screen look pad is held, its
// movement becomes the look input, and the keys reach the rifle holder.
#include "game/weapon/fps_input_controller.h"
#include "game/weapon/mouse_lock.h"

#include <gtest/gtest.h>

#include "game/weapon/gun_handdle.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_input.h"
#include "tests/game/weapon/weapon_test_support.h"

namespace {

using game::FPSInputController;
using platform::TouchAction;
using weapon_test::RifleFixture;

class FPSInputTest : public RifleFixture {
 protected:
  FPSInputTest() {
    // MakeRig comes first because it provides the player that the input controller is added to.
    MakeRig();
    input = player->AddComponent<FPSInputController>();
    input->sensitivityX = 0.5f;
    input->sensitivityY = 0.25f;
    // The look pad covers the right half of the screen.
    platform::SceneObject* canvas = host.Create("canvas");
    canvas->AddComponent<platform::Canvas>();
    platform::SceneObject* pad = host.Create("look pad");
    pad->transform().SetParent(&canvas->transform(), false);
    auto* rect = pad->AddComponent<platform::RectTransform>();
    rect->anchorMin = {0.5f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    // With the anchors running from the middle to the right edge, a zero size delta makes the pad
    // fill exactly that half. The tests touch x = 1000 for the pad and x = 200 for outside it.
    rect->sizeDelta = {0.0f, 0.0f};
    pad->AddComponent<platform::TouchPad>();
    // gamestart is static and outlives a test, and one test below switches it off, so it is set
    // again for each test.
    game::UIController::gamestart = true;
    host.Step(1);
  }
  platform::Input& in() { return host.engine().input(); }

  FPSInputController* input = nullptr;
};

TEST_F(FPSInputTest, AFingerOnTheLookPadTurnsTheViewByItsMovement) {
  // The finger has id 3 although it is the only one down, so the controller must follow the id and
  // not the position in a list.
  in().FeedTouch(3, TouchAction::Down, {1000.0f, 300.0f});
  host.Step(1);
  EXPECT_TRUE(input->canGetXY);
  EXPECT_EQ(input->mouseTouchId, 3);
  in().FeedTouch(3, TouchAction::Move, {1010.0f, 308.0f});
  host.Step(1);
  // The finger moved by 10 and 8, and the sensitivities of 0.5 and 0.25 turn that into 5 and 2.
  EXPECT_FLOAT_EQ(input->MouseX(), 5.0f);
  EXPECT_FLOAT_EQ(input->MouseY(), 2.0f);
  EXPECT_FLOAT_EQ(look->mouseDirection.x, 5.0f);
  EXPECT_FLOAT_EQ(look->mouseDirection.y, 2.0f);
  in().FeedTouch(3, TouchAction::Up, {1010.0f, 308.0f});
  host.Step(2);
  EXPECT_FALSE(input->canGetXY);
  EXPECT_FLOAT_EQ(look->mouseDirection.x, 0.0f);
}

TEST_F(FPSInputTest, WithoutTheLookPadHeldTheLookInputIsExactlyZero) {
  in().FeedTouch(1, TouchAction::Down, {200.0f, 300.0f});  // the left half: not the pad
  host.Step(1);
  for (int i = 1; i <= 5; ++i) {
    // The finger goes from x = 215 to 275, so it moves in every frame but stays outside the pad.
    in().FeedTouch(1, TouchAction::Move, {200.0f + 15.0f * static_cast<float>(i), 300.0f});
    host.Step(1);
    EXPECT_FALSE(input->canGetXY);
    // Compared exactly and not within a tolerance, since even a tiny leftover input would add up
    // to a drifting view.
    EXPECT_EQ(input->MouseX(), 0.0f);
    EXPECT_EQ(input->MouseY(), 0.0f);
    EXPECT_EQ(look->mouseDirection.x, 0.0f);
  }
  EXPECT_EQ(look->rotationX, 0.0f);
}

TEST_F(FPSInputTest, BeforeTheLevelStartsTouchesDoNotReachTheLook) {
  game::UIController::gamestart = false;
  in().FeedTouch(3, TouchAction::Down, {1000.0f, 300.0f});
  host.Step(1);
  in().FeedTouch(3, TouchAction::Move, {1040.0f, 300.0f});
  host.Step(1);
  EXPECT_FALSE(input->canGetXY);
  EXPECT_EQ(look->mouseDirection.x, 0.0f);
}

TEST_F(FPSInputTest, KeysReachTheRifleHolder) {
  auto* holder = player->AddComponent<game::GunHanddle>();
  holder->FPScamera = camera;
  holder->Guns = {gun};
  input->gunHanddle = holder;
  // The holder takes up its gun in this step, so CurrentGun can be checked only afterwards.
  host.Step(1);
  ASSERT_EQ(holder->CurrentGun.Get(), gun);
  host.StepSeconds(1.0f);

  in().FeedKey(platform::Key::X, true);
  host.Step(1);
  // Each key is down for a single step, so the next key's effect can't be mixed up with a repeat
  // of this one.
  in().FeedKey(platform::Key::X, false);
  in().FeedKey(platform::Key::V, true);
  host.Step(1);
  in().FeedKey(platform::Key::V, false);
  EXPECT_FLOAT_EQ(gun->Offset.x, 1.0f);
  EXPECT_FLOAT_EQ(gun->Offset.y, 1.0f);

  gun->SemiAuto = true;
  in().FeedKey(platform::Key::Space, true);
  host.Step(1);
  in().FeedKey(platform::Key::Space, false);
  // A press held for one frame must give exactly one bullet.
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 1);

  in().FeedKey(platform::Key::R, true);
  host.Step(1);
  in().FeedKey(platform::Key::R, false);
  EXPECT_EQ(gun->Clip, 0);  // the reload threw the magazine away
  EXPECT_GE(gun->gunState, 3);
}

}  // namespace

namespace {
TEST_F(FPSInputTest, TheMouseLockHidesThePointerOnlyWhileTheViewIsDragged) {
  auto* lock = host.Create("lock")->AddComponent<game::MouseLock>();
  // The lock watches a button by name. The finger on the look pad below has to make that button
  // count as held, so the name must match the one the pad reports.
  lock->whileButtonHeld = "RightTouchPad";
  host.Step(1);
  EXPECT_FALSE(in().cursorHidden()) << "the pointer shows over the buttons";
  in().FeedTouch(0, TouchAction::Down, {1000.0f, 300.0f});
  host.Step(1);
  EXPECT_TRUE(in().cursorHidden());
  in().FeedTouch(0, TouchAction::Up, {1000.0f, 300.0f});
  // Two steps, as in the look test above, give the release time to pass through the pad before the
  // pointer is checked.
  host.Step(2);
  EXPECT_FALSE(in().cursorHidden());
  lock->whileButtonHeld.clear();  // unconditional: hidden every frame
  host.Step(1);
  EXPECT_TRUE(in().cursorHidden());
}
}  // namespace
