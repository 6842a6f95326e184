/*
 * Turns the menu's rifle and skin numbers into visible models, a camera pose and the Gun's
 * settings. Start checks the rifle number against the list and hands one entry to ChangeGun, which
 * keeps a copy in selected_. ZoomIn, ZoomOut and the muzzle lookup read only that copy, so they
 * follow the last ChangeGun call. Hiding happens in Start and showing in ChangeGun, so Start's
 * hiding pass has to come first.
 */
#include "game/weapon/gunstate.h"

#include "game/weapon/gun.h"
#include "game/weapon/weaponselection.h"
#include "platform/core/log.h"
#include "platform/render/effects.h"
#include "platform/scene/reflect.h"
#include "platform/tween/tweens.h"

namespace game {

namespace {
// Shared by the move and the turn of both zoom directions, so position and rotation arrive
// together.
constexpr float kCameraMoveSeconds = 0.25f;

// An unset reference is skipped, so an entry may leave out models.
void Hide(const platform::Ref<platform::SceneObject>& o) {
  if (o) o->SetActive(false);
}
void Show(const platform::Ref<platform::SceneObject>& o) {
  if (o) o->SetActive(true);
}
}  // namespace

void gunstate::Start() {
  for (const SniperManager& entry : snipers) {
    for (size_t i = 0; i < entry.gunBigSkins.size(); ++i) {
      Hide(entry.gunBigSkins[i]);
      // The small list may be shorter than the big one, so it needs its own bounds check.
      if (i < entry.gunSmallSkins.size()) Hide(entry.gunSmallSkins[i]);
    }
    Hide(entry.gunBig);
  }
  Hide(assultRifle.gunBig);
  Hide(assultRifle.gunSmall);

  // The override is written to the shared selection, so it passes the same range check as a menu
  // choice and other readers see it too.
  if (debug) weaponselection::gunumber = gunselect;
  if (snipers.empty()) {
    platform::LogError("%s: gunstate has no rifles in \"snipers\"; the rifle keeps its own settings", name().c_str());
    return;
  }
  int32_t number = weaponselection::gunumber;
  // With 3 rifles, 1 to 3 pass, while 0 and 4 both fall back to rifle 1. Only the local number is
  // corrected; the shared selection keeps its value.
  if (number < 1 || number > static_cast<int32_t>(snipers.size())) {
    platform::LogError("%s: gunstate has no rifle %d (it has %zu); rifle 1 is used", name().c_str(), number,
                       snipers.size());
    number = 1;
  }
  ChangeGun(snipers[static_cast<size_t>(number - 1)]);
}

void gunstate::ChangeGun(const SniperManager& gun) {
  selected_ = gun;
  const int32_t skin = weaponselection::skinnumber;
  const auto skinIndex = static_cast<size_t>(skin - 1);
  // Skin numbers start at 1 and list positions at 0, so skin 2 shows gunBigSkins[1]. Skin 0 fails
  // the first test, before its wrapped index could matter.
  if (skin >= 1 && skinIndex < gun.gunBigSkins.size()) {
    Show(gun.gunBigSkins[skinIndex]);
    if (skinIndex < gun.gunSmallSkins.size()) Show(gun.gunSmallSkins[skinIndex]);
  } else if (!gun.gunBigSkins.empty()) {
    platform::LogError("%s: gunstate's rifle has no skin %d (it has %zu); skin 1 is shown", name().c_str(), skin,
                       gun.gunBigSkins.size());
    Show(gun.gunBigSkins[0]);
    if (!gun.gunSmallSkins.empty()) Show(gun.gunSmallSkins[0]);
  }
  Show(gun.gunBig);

  // The pose is applied at once and in world space, unlike the tweened moves of ZoomIn and
  // ZoomOut.
  if (gun.cameraAngle && viewCam) {
    viewCam->transform().SetPosition(gun.cameraAngle->transform().position());
    viewCam->transform().SetRotation(gun.cameraAngle->transform().rotation());
  }
  if (Gun* rifle = gunqualties.Get()) {
    rifle->Bullets = gun.bullet;
    rifle->FireRate = gun.fireRate;
    rifle->BoltTime = gun.boltTime;
    rifle->SemiAuto = true;
    // Clip and ClipSize take the same number, so a change of rifle starts with a full magazine: a
    // clipSize of 30 gives 30 of 30.
    rifle->Clip = gun.clipSize;
    rifle->ClipSize = gun.clipSize;
    rifle->fireParticle = gun.particle;
  }
}

void gunstate::ZoomIn() {
  // Before the first ChangeGun, selected_ holds empty references, so the call does nothing.
  if (!selected_.zoomCameraAngle || !viewCam) return;
  const platform::Transform& pose = selected_.zoomCameraAngle->transform();
  // The scope pose is a world pose, reached in the view rig's parent space: on a moving ride the rig
  // keeps riding along while it moves there.
  platform::Transform& rig = viewCam->transform();
  // The target is worked out once, when the call is made.
  platform::Tweens::LocalMove(rig, rig.LocalPositionFor(pose.position()), kCameraMoveSeconds);
  platform::Tweens::LocalRotateQuaternion(rig, rig.LocalRotationFor(pose.rotation()), kCameraMoveSeconds);
}

void gunstate::ZoomOut() {
  if (!selected_.cameraAngle || !viewCam) return;
  const platform::Transform& pose = selected_.cameraAngle->transform();
  // These local values are relative to the pose object's own parent, so the rig lands on the pose
  // only if both share the same parent space.
  platform::Tweens::LocalMove(viewCam->transform(), pose.localPosition(), kCameraMoveSeconds);
  platform::Tweens::LocalRotateQuaternion(viewCam->transform(), pose.localRotation(), kCameraMoveSeconds);
}

void gunstate::SniperManager::Describe(platform::StructBuilder<SniperManager>& b) {
  b.Field("gunSmall", &SniperManager::gunSmall)
      .Field("gunSmallSkins", &SniperManager::gunSmallSkins)
      .Field("gunBig", &SniperManager::gunBig)
      .Field("gunBigSkins", &SniperManager::gunBigSkins)
      .Field("cameraAngle", &SniperManager::cameraAngle)
      .Field("zoomCameraAngle", &SniperManager::zoomCameraAngle)
      .Field("fireRate", &SniperManager::fireRate)
      .Field("boltTime", &SniperManager::boltTime)
      .Field("clipSize", &SniperManager::clipSize)
      .Field("bullet", &SniperManager::bullet)
      .Field("particle", &SniperManager::particle)
      .Field("shootPos", &SniperManager::shootPos);
}

void gunstate::Describe(platform::TypeBuilder<gunstate>& t) {
  t.Field("viewCam", &gunstate::viewCam)
      .Field("snipers", &gunstate::snipers)
      .Field("assultRifle", &gunstate::assultRifle)
      .Field("gunqualties", &gunstate::gunqualties)
      .Field("gunselect", &gunstate::gunselect)
      .Field("breath_hide", &gunstate::breath_hide)
      .Field("controller", &gunstate::controller)
      .Field("debug", &gunstate::debug);
  // These three take no arguments and can be called by name; ChangeGun needs an entry and is left
  // out.
  t.Call("ChangeToAssult", &gunstate::ChangeToAssult).Call("ZoomIn", &gunstate::ZoomIn).Call("ZoomOut", &gunstate::ZoomOut);
}

}  // namespace game
