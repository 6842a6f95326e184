// The rifle models' slide in the rifle selection.
#include "game/menu/scroller_script.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/tween/tweens.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;

// An empty reference leaves the object where it stands rather than sending it to some default
// point.
void PlaceAt(SceneObject& o, const Ref<SceneObject>& where) {
  if (SceneObject* w = where.Get()) o.transform().SetPosition(w->transform().position());
}
void TweenTo(SceneObject& o, const Ref<SceneObject>& where, float seconds) {
  if (SceneObject* w = where.Get()) platform::Tweens::Move(o.transform(), w->transform().position(), seconds);
}
// Hiding and showing again restarts the model's own appearance animations.
void Reappear(SceneObject& o) {
  o.SetActive(false);
  o.SetActive(true);
}
}  // namespace

// Equal indices pass the check and match neither branch below, so nothing slides, but a snap onto
// the stand is still scheduled for that model.
void ScrollerScript::ScrollGuns(int32_t PreviousItem, int32_t NextItem) {
  const auto count = static_cast<int32_t>(Items.size());
  if (PreviousItem < 0 || PreviousItem >= count || NextItem < 0 || NextItem >= count) {
    platform::LogWarning("%s: ScrollerScript has no models %d and %d (it has %d)", name().c_str(), PreviousItem,
                         NextItem, count);
    return;
  }
  SceneObject* previous = Items[static_cast<size_t>(PreviousItem)].Get();
  SceneObject* next = Items[static_cast<size_t>(NextItem)].Get();
  if (!previous || !next) return;
  next->SetActive(true);
  if (PreviousItem < NextItem) {
    // The outgoing model is first put on the stand, because an earlier slide may have left it part
    // of the way there.
    PlaceAt(*previous, SelectedPosition);
    PlaceAt(*next, ForwardPosition);
    TweenTo(*previous, BackWardPosiotion, MoveDuration);
    Reappear(*next);
    TweenTo(*next, SelectedPosition, MoveDuration);
  } else if (NextItem < PreviousItem) {
    PlaceAt(*previous, SelectedPosition);
    PlaceAt(*next, BackWardPosiotion);
    TweenTo(*previous, ForwardPosition, MoveDuration);
    TweenTo(*next, SelectedPosition, MoveDuration);
    Reappear(*next);
  }
  // The last slide's snap has not run yet. The model that slide sent away goes to the front with
  // its tweens ended, and the old routine is stopped so that it cannot put its own model on the
  // stand during this slide.
  if (snapPending_) {
    if (SceneObject* moving = movingItem.Get()) {
      platform::Tweens::KillTweensOf(&moving->transform());
      PlaceAt(*moving, ForwardPosition);
    }
    StopRoutine(scrollRoutine);
  }
  snapPending_ = true;
  scrollRoutine = StartRoutine(Snap(NextItem));
  movingItem = previous;
}

// Carries an index across the wait, not a pointer, and checks it again because Items may have
// changed meanwhile.
platform::Routine ScrollerScript::Snap(int32_t nextItem) {
  co_await platform::WaitForSeconds{kSnapSeconds};
  if (nextItem >= 0 && nextItem < static_cast<int32_t>(Items.size()))
    if (SceneObject* model = Items[static_cast<size_t>(nextItem)].Get()) {
      // MoveDuration is content and may exceed kSnapSeconds; a tween still running would pull the
      // model off the stand again.
      platform::Tweens::KillTweensOf(&model->transform());
      PlaceAt(*model, SelectedPosition);
    }
  scrollRoutine = {};
  snapPending_ = false;
}

void ScrollerScript::Update() {
  platform::Engine* owner = engine();
  if (turntableDegreesPerSecond == 0.0f || !owner) return;
  // Unscaled time keeps the models turning while game time is stopped. At 30 degrees per second, a
  // frame of 0.02 s turns them 0.6 degrees.
  const float step = turntableDegreesPerSecond * owner->clock().unscaledDeltaTime();
  for (const Ref<SceneObject>& item : Items)
    if (SceneObject* model = item.Get(); model && model->activeInHierarchy())
      model->transform().Rotate(platform::Vec3{0.0f, step, 0.0f}, platform::Transform::Space::World);
}

void ScrollerScript::Describe(platform::TypeBuilder<ScrollerScript>& t) {
  t.Field("Items", &ScrollerScript::Items)
      .Field("BackWardPosiotion", &ScrollerScript::BackWardPosiotion)
      .Field("SelectedPosition", &ScrollerScript::SelectedPosition)
      .Field("ForwardPosition", &ScrollerScript::ForwardPosition)
      .Field("MoveDuration", &ScrollerScript::MoveDuration)
      .Field("turntableDegreesPerSecond", &ScrollerScript::turntableDegreesPerSecond);
}

}  // namespace game
