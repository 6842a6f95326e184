#pragma once
// GunChangerMainMenu: the rifle selection's two ways of stepping through rifles.
//   Swipes: a drag that starts inside `screenArea` (an interface element; its screen rectangle) while no
//   unlock offer, no coin shop (`marketPanel`) is up and rifle changes are allowed, and ends mostly
//   sideways, steps one rifle: ending left of its start goes on (ChangeGunNext), right goes back
//   (ChnageGunPrevious). A drag that ends mostly up or down, or where it began, keeps waiting for the
//   next release.
//   Arrow carousel: MoveLeft / MoveRight step `selectedIndex` (wrapping), shrink the old holder to 0.7,
//   slide `gunsToMoveContent` along local x to `positions[selectedIndex]` and grow the new holder to 1.2.
// Relies on: the frame's input, the interface layout (UiSystem), the tween module, weaponselection.
// Never: changes rifles while a change is under way (weaponselection's own guard).
#include <cstdint>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Transform;
template <class C>
class TypeBuilder;
}  // namespace platform

namespace game {

class weaponselection;

class GunChangerMainMenu final : public platform::Behaviour {
 public:
  platform::Ref<weaponselection> _weaponselection;
  platform::Ref<platform::SceneObject> screenArea;   // where swipes start (its screen rectangle)
  platform::Ref<platform::SceneObject> marketPanel;  // the menu's coin shop: no swipes while it is up
  platform::Vec2 initialPos;                         // pixels, where the drag began
  bool isClickedInsideAreaOfGun = false;

  std::vector<int32_t> positions;                              // x of the content per index
  std::vector<platform::Ref<platform::SceneObject>> gunHolder;  // one per index
  platform::Ref<platform::SceneObject> gunsToMoveContent;
  float duration = 0.35f;         // seconds, the content's slide
  float gunAnimDuration = 0.25f;  // seconds, a holder's shrink or growth
  int32_t selectedIndex = 0;
  platform::Ref<platform::SceneObject> leftArrow, rightArrow;

  void Update() override;

  void MoveLeft();
  void MoveRight();
  void ToggleLeftAndRightArrows();
  void ResetScroller();
  [[nodiscard]] int32_t SelectedGunIndex() const noexcept { return selectedIndex; }

  static void Describe(platform::TypeBuilder<GunChangerMainMenu>& t);

 private:
  void Step(int32_t delta);
};

}  // namespace game
