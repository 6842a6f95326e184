// The set-piece helpers: the rope knot and its cut-away, the head-shot banner, the bullet-nose camera
// check and the timed remover.
#include <gtest/gtest.h>

#include "game/bulletcam/bullet_hit.h"
#include "game/bulletcam/destroy_in_sec.h"
#include "game/bulletcam/headshot.h"
#include "game/bulletcam/knot_hit.h"
#include "game/bulletcam/shot_binding.h"
#include "game/targets/object_collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/panel_animation.h"
#include "tests/game/bulletcam/shot_rig.h"

namespace {
using bulletcam_test::ShotRig;
using platform::SceneObject;
using platform::Vec3;

// A rope knot 10 units ahead of the shooter holding a load, with its cut-away camera, beside the
// level's action camera.
struct KnotRig : ShotRig {
  // KnotHit's references are all set before the Step at the end, so the first frame the tests
  // build on already finds the piece fully wired.
  KnotRig() : ShotRig(2) {
    SceneObject* action = Make("AS_ActionCamera");
    action->AddComponent<game::AS_ActionCamera>()->HaveAnotherTimeSytem = true;

    piece = Make("RopeKnot");
    knotHit = piece->AddComponent<game::KnotHit>();
    knot = Make("Knot", piece);
    knot->transform().SetPosition({0.0f, 0.0f, 10.0f});
    auto* sphere = knot->AddComponent<platform::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.3f;
    load = Make("Load", piece);
    load->transform().SetPosition({0.0f, -1.0f, 10.0f});
    body = load->AddComponent<platform::Rigidbody>();
    // Kinematic, the load hangs still at y = -1 however many frames run; the tests read this flag
    // to tell whether it has been released.
    body->isKinematic = true;
    torus = Make("Torus", piece);
    highlight = Make("Highlight", piece);
    // Made inactive, so finding it active later shows that ActivateFall switched it on.
    cutAway = Make("KnotCamera", piece, false);
    cutAway->AddComponent<platform::Camera>();
    controls = Make("GameUI");
    knotHit->Knot = knot;
    knotHit->fall = load;
    knotHit->torus = torus;
    knotHit->highlight = highlight;
    knotHit->Camera_ = cutAway;
    knotHit->GameUI = controls;
    game.Step();
  }
  SceneObject* piece = nullptr;
  game::KnotHit* knotHit = nullptr;
  SceneObject* knot = nullptr;
  SceneObject* load = nullptr;
  platform::Rigidbody* body = nullptr;
  SceneObject* torus = nullptr;
  SceneObject* highlight = nullptr;
  SceneObject* cutAway = nullptr;
  SceneObject* controls = nullptr;
};

TEST(RopeKnot, AShotAtTheKnotDropsTheLoadUnderACutAwayThatGivesTheInterfaceBack) {
  KnotRig rig;
  // The call names its component and operation as strings, so the strike reaches ActivateFall
  // through ShotBinding and not through a direct call from the test. Both strings have to match
  // the names the game registers.
  platform::BoundCall call;
  call.target = rig.piece;
  call.component = "KnotHit";
  call.operation = "ActivateFall";
  rig.knot->AddComponent<game::ShotBinding>()->onShot = {call};
  rig.hud->InGameUI->SetActive(false);  // hidden while the cut-away plays

  rig.Fire(ShotRig::kMuzzle, rig.knot->transform().position());
  EXPECT_TRUE(rig.cutAway->activeSelf());
  EXPECT_FALSE(rig.body->isKinematic);
  EXPECT_FALSE(rig.torus->activeSelf());
  EXPECT_FALSE(rig.highlight->activeSelf());
  EXPECT_FALSE(rig.controls->activeSelf());
  EXPECT_FALSE(rig.knot->GetComponent<platform::SphereCollider>()->enabled());

  // The two waits bracket the end of the cut-away: still on after 1.9 s, off by 2.1 s.
  rig.game.StepSeconds(1.9f);
  EXPECT_TRUE(rig.cutAway->activeSelf());
  rig.game.StepSeconds(0.2f);
  EXPECT_FALSE(rig.cutAway->activeSelf());
  EXPECT_TRUE(rig.controls->activeSelf());
  EXPECT_TRUE(rig.hud->InGameUI->activeSelf());
  // The load started at y = -1, so this asks for a drop of more than half a unit.
  EXPECT_LT(rig.load->transform().position().y, -1.5f);  // it fell

  // Released once: a second call changes nothing.
  rig.knotHit->ActivateFall();
  EXPECT_FALSE(rig.cutAway->activeSelf());
}

TEST(RopeKnot, AfterTheLevelHasFailedTheCutAwayStaysOn) {
  KnotRig rig;
  // The flag is static and outlives the rig, so it must be cleared at the end or later tests would
  // start with a failed level. The checks in between are EXPECTs, which do not return early, so
  // the reset is reached even when one fails.
  game::ObjectCollision::failedtrue = true;
  rig.knotHit->ActivateFall();
  // Well past the roughly 2 s after which the cut-away otherwise closes.
  rig.game.StepSeconds(3.0f);
  EXPECT_TRUE(rig.cutAway->activeSelf());
  EXPECT_FALSE(rig.controls->activeSelf());
  EXPECT_FALSE(rig.body->isKinematic);
  game::ObjectCollision::failedtrue = false;
}

TEST(HeadShotBanner, OpensWhenShownAndClosesOneAndAHalfSecondsLater) {
  ShotRig rig;
  // The banner stays inactive until its animation and headshot are both in place, so its first
  // activation finds the finished setup.
  SceneObject* banner = rig.Make("headHitHint", nullptr, false);
  auto* anim = banner->AddComponent<platform::PanelAnimation>();
  anim->hideWhenClosed = true;
  banner->AddComponent<game::headshot>();
  banner->SetActive(true);
  rig.game.Step();
  EXPECT_TRUE(anim->isOpen());
  rig.game.StepSeconds(1.4f);
  EXPECT_TRUE(anim->isOpen());
  rig.game.StepSeconds(0.2f);
  EXPECT_FALSE(anim->isOpen());
  // Closing takes time of its own: isOpen turns false first, and hideWhenClosed deactivates the
  // object once the panel has closed.
  rig.game.StepSeconds(0.5f);
  EXPECT_FALSE(banner->activeSelf());
  // Opening has to follow each activation, not just the first, because the same banner object is
  // used again.
  banner->SetActive(true);  // the next head shot
  rig.game.Step();
  EXPECT_TRUE(anim->isOpen());
}

TEST(BulletNose, LetsItsRidingCameraGoWhenItIsAboutToEnterFlesh) {
  ShotRig rig;
  SceneObject* nose = rig.Make("nose");
  SceneObject* cam = rig.Make("noseCam", nose);
  auto* spin = cam->AddComponent<game::SpinningCamera>();
  auto* check = nose->AddComponent<game::BulletHit>();
  check->cam = cam;
  SceneObject* flesh = rig.Make("flesh");
  flesh->SetTag("Flesh");
  flesh->transform().SetPosition({0.0f, 0.0f, 5.0f});
  flesh->AddComponent<platform::SphereCollider>()->radius = 0.5f;
  rig.game.Step(5);
  EXPECT_EQ(cam->transform().parent(), &nose->transform());  // 4.5 units away: beyond the 2.5-unit ray
  // The sphere's near side is at z = 5 - 0.5 = 4.5, so from z = 2.2 the gap is 2.3 units, inside
  // the 2.5-unit ray.
  nose->transform().SetPosition({0.0f, 0.0f, 2.2f});
  rig.game.Step();
  EXPECT_EQ(cam->transform().parent(), nullptr);
  EXPECT_FALSE(spin->enabled());
  // The Ref turns empty when the object is destroyed, which the raw pointer cannot show. The
  // camera outlives its release by 0.9 s and is gone by 1.1 s.
  platform::Ref<SceneObject> gone = cam;
  rig.game.StepSeconds(0.9f);
  EXPECT_TRUE(gone);
  rig.game.StepSeconds(0.2f);
  EXPECT_FALSE(gone);
}

TEST(TimedRemover, RemovesItsObjectFiveSecondsOfScaledTimeAfterItStarts) {
  ShotRig rig;
  SceneObject* o = rig.Make("effect");
  o->AddComponent<game::DestroyInSec>();
  platform::Ref<SceneObject> effect = o;
  rig.game.StepSeconds(4.9f);
  EXPECT_TRUE(effect);
  rig.game.StepSeconds(0.2f);
  EXPECT_FALSE(effect);
}

}  // namespace
