#include "platform/ui/scroll_rect.h"

#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/ui/ui_system.h"

namespace platform {

bool ScrollRect::Measure(Rect* contentRect, Rect* viewRect, Vec2* units) const {
  RectTransform* c = content.Get();
  if (!c || !Engine::HasCurrent()) return false;
  const UiSystem& ui = engine()->ui();
  *contentRect = ui.ScreenRectOf(c->gameObject());
  *viewRect = ui.ScreenRectOf(viewport ? viewport->gameObject() : gameObject());
  *units = ui.PixelsPerUnit(c->gameObject());
  return units->x > 0.0f && units->y > 0.0f;
}

float ScrollRect::verticalNormalizedPosition() const {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return 0.0f;
  const float hidden = c.height - v.height;
  if (hidden <= 0.001f) return v.y > c.y ? 1.0f : 0.0f;
  return Clamp01((v.y - c.y) / hidden);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return;
  const float hidden = c.height - v.height;
  // Content shorter than the view: its top stays at the view's top.
  const float wantBottom = hidden <= 0.0f ? v.yMax() - c.height : v.y - Clamp01(value) * hidden;
  content->anchoredPosition.y += (wantBottom - c.y) / u.y;
  Notify();
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return 0.0f;
  const float hidden = c.width - v.width;
  if (hidden <= 0.001f) return v.x > c.x ? 1.0f : 0.0f;
  return Clamp01((v.x - c.x) / hidden);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return;
  const float hidden = c.width - v.width;
  const float wantLeft = hidden <= 0.0f ? v.x : v.x - Clamp01(value) * hidden;
  content->anchoredPosition.x += (wantLeft - c.x) / u.x;
  Notify();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return;
  // The content follows the finger, then stays within its ends.
  if (vertical && c.height > v.height) {
    const float hidden = c.height - v.height;
    const float bottom = Clamp(c.y + e.delta.y, v.y - hidden, v.y);
    content->anchoredPosition.y += (bottom - c.y) / u.y;
  }
  if (horizontal && c.width > v.width) {
    const float hidden = c.width - v.width;
    const float left = Clamp(c.x + e.delta.x, v.x - hidden, v.x);
    content->anchoredPosition.x += (left - c.x) / u.x;
  }
  Notify();
}

void ScrollRect::Notify() {
  if (listeners_.empty()) return;
  const Vec2 at{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  const std::vector<std::function<void(Vec2)>> copy = listeners_;
  for (const auto& l : copy) l(at);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content);
  t.Field("viewport", &ScrollRect::viewport);
  t.Field("horizontal", &ScrollRect::horizontal);
  t.Field("vertical", &ScrollRect::vertical);
  t.Call("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  t.Call("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

}  // namespace platform
