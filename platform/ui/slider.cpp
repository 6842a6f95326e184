/*
 * Keeps a number within its limits and mirrors it in the anchors of the fill and the handle. Input
 * becomes a fraction of the slider's rectangle in SetFromScreen, passes through SetNormalizedValue
 * to SetValue, and there is constrained, stored, shown and reported, in that order.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/ui/ui_system.h"

namespace platform {

float Slider::Constrain(float v) const noexcept {
  // Limits given in reverse still clamp correctly; normalizedValue handles them too, as 8 between
  // 10 and 0 gives -2 / -10 = 0.2.
  const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Constrain(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  InvokeBoundCalls(onValueChanged, Value{v}, name() + " (Slider)");
  const std::vector<std::function<void(float)>> copy = listeners_;
  for (const auto& l : copy) l(v);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const noexcept {
  if (maxValue == minValue) return 0.0f;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetMinMax(float minV, float maxV) {
  minValue = minV;
  maxValue = maxV;
  // SetValue returns early when the value still fits, yet its fraction has changed: 5 moves from
  // 0.5 to 0.25 as 0..10 becomes 0..20. Hence the separate refresh below.
  SetValue(value_);
  UpdateVisuals();
}

void Slider::Awake() {
  // The value field is loaded without passing through Constrain, so it is brought into range here,
  // without notifying.
  value_ = Constrain(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    float& start = vertical ? lo.y : lo.x;
    float& end = vertical ? hi.y : hi.x;
    // A reversed fill grows from the far end: t = 0.25 covers 0.75 to 1.
    if (reversed) start = 1.0f - t;
    else end = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reversed ? 1.0f - t : t;
    Vec2 lo{0, 0}, hi{1, 1};
    if (vertical) lo.y = hi.y = at;
    else lo.x = hi.x = at;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::SetFromScreen(Vec2 p) {
  if (!IsInteractable() || !Engine::HasCurrent()) return;
  const Rect r = engine()->ui().ScreenRectOf(gameObject());
  float t = 0.0f;
  switch (direction) {
    case Direction::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0.0f; break;
    // With x 100, width 200 and a press at 250, this gives (300 - 250) / 200 = 0.25. Drags beyond
    // the rectangle leave 0..1 and are clamped by SetNormalizedValue.
    case Direction::RightToLeft: t = r.width > 0 ? (r.xMax() - p.x) / r.width : 0.0f; break;
    case Direction::BottomToTop: t = r.height > 0 ? (p.y - r.y) / r.height : 0.0f; break;
    case Direction::TopToBottom: t = r.height > 0 ? (r.yMax() - p.y) / r.height : 0.0f; break;
  }
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  // The base call keeps the press count that pressed() reads.
  Selectable::OnPointerDown(e);
  SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromScreen(e.position); }

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Inherits<Selectable>();
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Field("value", &Slider::value_);
  t.Field("direction", &Slider::direction);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Call("SetValue", &Slider::SetValue);
}

}  // namespace platform
