/*
 * Passes rifle commands to the one current rifle and decides which rifle that is. Start collects
 * the rifles and hands them the view camera, then selects the first through SwitchGun, which sets
 * CurrentGun for the forwarding methods. With no current rifle those commands do nothing.
 */
#include "game/weapon/gun_handdle.h"

#include "game/weapon/fps_controller.h"
#include "game/weapon/gun.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"

namespace game {

void GunHanddle::Start() {
  if (Guns.empty())
    for (Gun* g : gameObject().GetComponentsInChildren<Gun>(true)) Guns.emplace_back(g);
  for (const auto& g : Guns) {
    if (!g || !FPScamera) continue;
    g->NormalCamera = FPScamera;
    // Copied before a rifle is shown, because an unzoomed view eases back to fovTemp.
    g->fovTemp = FPScamera->fieldOfView;
  }
  SwitchGun(0);
}

void GunHanddle::Shoot() {
  if (CurrentGun) CurrentGun->Shoot();
}

void GunHanddle::Zoom() {
  if (CurrentGun) CurrentGun->Zoom();
}

void GunHanddle::ZoomToggle() {
  if (CurrentGun) CurrentGun->ZoomToggle();
}

void GunHanddle::ZoomAdjust(float value) {
  if (CurrentGun && CurrentGun->Active) CurrentGun->IndexZoom = value;
}

void GunHanddle::Reload() {
  if (CurrentGun) CurrentGun->Reload();
}

void GunHanddle::OffsetAdjust(platform::Vec2 delta) {
  if (CurrentGun) CurrentGun->Offset += delta;
}

void GunHanddle::HoldBreath() {
  FPSController* look = GetComponent<FPSController>();
  // The look controller may sit on another object, so the scene is searched when this one has
  // none.
  if (!look) look = manager().FindObjectOfType<FPSController>();
  if (look) look->StartRoutine("Holdbreath");
}

void GunHanddle::SwitchGun() {
  const int next = GunIndex + 1;
  // With three rifles, index 2 gives next = 3, which wraps to 0. An empty list also gives 0, which
  // the indexed overload then rejects.
  SwitchGun(next >= static_cast<int>(Guns.size()) ? 0 : next);
}

void GunHanddle::SwitchGun(int index) {
  // Rifles change only while the player looks through the view camera (not during a cut-away).
  if (FPScamera && !FPScamera->enabled()) return;
  // Hiding all rifles first leaves at most one shown. An index out of range still hides them,
  // while GunIndex and CurrentGun keep their earlier values.
  for (const auto& g : Guns)
    if (g) g->SetActive(false);
  if (index >= 0 && index < static_cast<int>(Guns.size())) {
    GunIndex = index;
    CurrentGun = Guns[static_cast<size_t>(index)];
    if (CurrentGun) CurrentGun->SetActive(true);
  }
}

void GunHanddle::Describe(platform::TypeBuilder<GunHanddle>& t) {
  t.Field("FPScamera", &GunHanddle::FPScamera)
      .Field("Guns", &GunHanddle::Guns)
      .Field("GunIndex", &GunHanddle::GunIndex)
      .Field("CurrentGun", &GunHanddle::CurrentGun)
      .Field("gunFire", &GunHanddle::gunFire);
  t.Call("Shoot", &GunHanddle::Shoot)
      .Call("Zoom", &GunHanddle::Zoom)
      .Call("ZoomToggle", &GunHanddle::ZoomToggle)
      .Call("ZoomAdjust", &GunHanddle::ZoomAdjust)
      .Call("Reload", &GunHanddle::Reload)
      .Call("HoldBreath", &GunHanddle::HoldBreath)
      .Call("Hide", &GunHanddle::Hide);
  // "SwitchGun" with a rifle index, or without one for the next rifle.
  t.type().calls["SwitchGun"] = [](platform::Behaviour& b, const platform::Value& v) {
    auto& holder = static_cast<GunHanddle&>(b);
    // A float payload is converted to an index; a payload of another type, or none, steps to the
    // next rifle.
    if (std::holds_alternative<int>(v) || std::holds_alternative<float>(v)) holder.SwitchGun(platform::ValueAsInt(v));
    else holder.SwitchGun();
  };
}

}  // namespace game
