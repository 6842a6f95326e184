/*
 * Tracks presses and turns clicks into bound operations and callbacks. Button and Toggle both test
 * IsInteractable when clicked, update their own state, then run the bindings before the listeners,
 * which they call from a copy so that a callback may change the list.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/reflect.h"
#include "platform/ui/canvas.h"

namespace platform {

bool Selectable::IsInteractable() const noexcept {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEvent&) { ++pressCount_; }
void Selectable::OnPointerUp(const PointerEvent&) {
  // OnDisable zeroes the count while contacts may still be down, so a later release must not take
  // it below zero.
  if (pressCount_ > 0) --pressCount_;
}

void Selectable::Describe(TypeBuilder<Selectable>& t) { t.Field("interactable", &Selectable::interactable); }

bool Button::Click() {
  if (!IsInteractable()) return false;
  ++clicks_;
  InvokeBoundCalls(onClick, Value{}, name() + " (Button)");
  const std::vector<std::function<void()>> copy = listeners_;
  for (const auto& l : copy) l();
  return true;
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Inherits<Selectable>();
  t.Field("onClick", &Button::onClick);
  t.Call("Click", &Button::ClickByName);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (!notify) return;
  InvokeBoundCalls(onValueChanged, Value{on}, name() + " (Toggle)");
  const std::vector<std::function<void(bool)>> copy = listeners_;
  for (const auto& l : copy) l(on);
}

void Toggle::ShowGraphic() {
  if (SceneObject* g = graphic.Get()) g->SetActive(isOn_);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Inherits<Selectable>();
  // Loading writes the field directly, bypassing SetIsOn; Awake then brings the graphic into line.
  t.Field("isOn", &Toggle::isOn_);
  t.Field("graphic", &Toggle::graphic);
  t.Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace platform
