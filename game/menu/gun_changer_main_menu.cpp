// Swipes and the arrow carousel of the rifle selection.
#include "game/menu/gun_changer_main_menu.h"

#include <cmath>

#include "game/menu/weapon_selection.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/reflect.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_system.h"

namespace game {
namespace {
// Scale of the rifle holder being left; Step brings the newly selected one to kGrown, so the
// selection stands out by size.
constexpr float kShrunk = 0.7f;
constexpr float kGrown = 1.2f;

// An unset or destroyed reference counts as not shown, so a panel missing from the scene doesn't
// block swipes.
bool Shown(const platform::Ref<platform::SceneObject>& o) {
  const platform::SceneObject* p = o.Get();
  return p && p->activeInHierarchy();
}
}  // namespace

// Splits a swipe over two events: the press records where it began, and the release compares that
// point with its own and asks the weapon selection for the neighbouring rifle.
void GunChangerMainMenu::Update() {
  platform::Engine* owner = engine();
  weaponselection* selection = _weaponselection.Get();
  if (!owner || !selection) return;
  const platform::Input& input = owner->input();
  if (input.GetMouseButtonDown(0)) {
    const platform::Vec2 at = input.mousePosition();
    // Without a screenArea no press counts as inside, so no swipe can begin.
    const platform::SceneObject* area = screenArea.Get();
    const bool inside = area && owner->ui().RectangleContainsScreenPoint(*area, at);
    if (inside && !Shown(selection->weaponUnlockPanel) && selection->changeGun && !Shown(marketPanel)) {
      initialPos = at;
      isClickedInsideAreaOfGun = true;
    }
  }
  if (isClickedInsideAreaOfGun && input.GetMouseButtonUp(0)) {
    const platform::Vec2 end = input.mousePosition();
    const float dx = initialPos.x - end.x;
    const float dy = initialPos.y - end.y;
    // A tap, or a drag mostly up or down, is no rifle change; the drag stays armed.
    if ((dx == 0.0f && dy == 0.0f) || std::fabs(dx) <= std::fabs(dy)) return;
    // A leftward drag brings the next rifle. From (600, 300) to (400, 330), dx is 200 and dy is
    // -30: mostly sideways and ending further left, so ChangeGunNext runs.
    if (end.x < initialPos.x) selection->ChangeGunNext();
    else selection->ChnageGunPrevious();
    isClickedInsideAreaOfGun = false;
  }
}

// Moves the carousel by delta places; `positions` sets how many places there are and the content's
// local x at each.
void GunChangerMainMenu::Step(int32_t delta) {
  const auto count = static_cast<int32_t>(positions.size());
  if (count == 0) return;
  const auto holder = [this](int32_t i) -> platform::Transform* {
    // gunHolder may be shorter than positions or have unset entries; such a place skips its
    // scaling while the content still moves.
    if (i < 0 || i >= static_cast<int32_t>(gunHolder.size())) return nullptr;
    platform::SceneObject* o = gunHolder[static_cast<size_t>(i)].Get();
    return o ? &o->transform() : nullptr;
  };
  // Must run before selectedIndex changes, while it still names the holder to shrink. This tween
  // is not part of the sequence below.
  if (platform::Transform* old = holder(selectedIndex))
    platform::Tweens::Scale(*old, kShrunk, gunAnimDuration).SetEase(platform::Ease::OutBack);
  // Wraps at both ends. The second `+ count` is needed because C++ `%` keeps the sign: with 5
  // places, -1 from index 0 gives -1, then 4.
  selectedIndex = ((selectedIndex + delta) % count + count) % count;
  platform::Sequence seq = platform::Tweens::NewSequence();
  if (platform::SceneObject* content = gunsToMoveContent.Get())
    seq.Append(platform::Tweens::LocalMoveX(content->transform(), static_cast<float>(positions[static_cast<size_t>(selectedIndex)]), duration)
                   .SetEase(platform::Ease::InOutSine));
  // Appended after the move, so the rifle grows once the content has slid into place.
  if (platform::Transform* now = holder(selectedIndex))
    seq.Append(platform::Tweens::Scale(*now, kGrown, gunAnimDuration).SetEase(platform::Ease::OutBack));
  ToggleLeftAndRightArrows();
}

void GunChangerMainMenu::MoveLeft() { Step(-1); }
void GunChangerMainMenu::MoveRight() { Step(+1); }

void GunChangerMainMenu::ToggleLeftAndRightArrows() {
  // Cast to signed before subtracting, so an empty list gives -1 and hides both arrows at index 0.
  // With 3 places, index 0 shows only the right arrow, 1 both, 2 only the left.
  const auto last = static_cast<int32_t>(positions.size()) - 1;
  if (platform::SceneObject* l = leftArrow.Get()) l->SetActive(selectedIndex > 0);
  if (platform::SceneObject* r = rightArrow.Get()) r->SetActive(selectedIndex < last);
}

// Jumps to the first place without a tween. The arrows and holder scales are not touched here;
// ToggleLeftAndRightArrows updates the arrows.
void GunChangerMainMenu::ResetScroller() {
  selectedIndex = 0;
  if (platform::SceneObject* content = gunsToMoveContent.Get()) {
    platform::Vec3 p = content->transform().localPosition();
    p.x = positions.empty() ? 0.0f : static_cast<float>(positions[0]);
    content->transform().SetLocalPosition(p);
  }
}

void GunChangerMainMenu::Describe(platform::TypeBuilder<GunChangerMainMenu>& t) {
  t.Field("_weaponselection", &GunChangerMainMenu::_weaponselection)
      .Field("screenArea", &GunChangerMainMenu::screenArea)
      .Field("marketPanel", &GunChangerMainMenu::marketPanel)
      .Field("positions", &GunChangerMainMenu::positions)
      .Field("gunHolder", &GunChangerMainMenu::gunHolder)
      .Field("gunsToMoveContent", &GunChangerMainMenu::gunsToMoveContent)
      .Field("duration", &GunChangerMainMenu::duration)
      .Field("gunAnimDuration", &GunChangerMainMenu::gunAnimDuration)
      .Field("selectedIndex", &GunChangerMainMenu::selectedIndex)
      .Field("leftArrow", &GunChangerMainMenu::leftArrow)
      .Field("rightArrow", &GunChangerMainMenu::rightArrow);
  // Step is not registered because it needs a delta; MoveLeft and MoveRight wrap it as calls
  // without arguments.
  t.Call("MoveLeft", &GunChangerMainMenu::MoveLeft)
      .Call("MoveRight", &GunChangerMainMenu::MoveRight)
      .Call("ToggleLeftAndRightArrows", &GunChangerMainMenu::ToggleLeftAndRightArrows)
      .Call("ResetScroller", &GunChangerMainMenu::ResetScroller);
}

}  // namespace game
