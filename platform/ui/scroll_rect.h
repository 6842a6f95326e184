#pragma once
// ScrollRect: a scroll view. `content` (a child of the viewport, usually taller than it) is moved inside
// `viewport` (this object when not set) by dragging anywhere on the view, past the drag threshold, so
// that presses on buttons inside it still work. verticalNormalizedPosition is 1 with the content's top at
// the viewport's top and 0 with its bottom at the viewport's bottom (horizontal: 0 with the left edges
// together, 1 with the right edges together). Positions are read from and written to the content's
// anchoredPosition through the current layout, so they are always what is on screen. Dragging never
// moves the content beyond its ends. Clipping is a RectMask2D's job (put one on the viewport).
#include <functional>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace platform {

template <class C>
class TypeBuilder;

class ScrollRect final : public Behaviour, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = false;
  bool vertical = true;

  [[nodiscard]] float verticalNormalizedPosition() const;    // 0..1
  void SetVerticalNormalizedPosition(float v);
  [[nodiscard]] float horizontalNormalizedPosition() const;  // 0..1
  void SetHorizontalNormalizedPosition(float h);
  void AddListener(std::function<void(Vec2)> callback) { listeners_.push_back(std::move(callback)); }

  [[nodiscard]] bool WantsDrag() const noexcept override { return true; }
  void OnDrag(const PointerEvent& e) override;

  static void Describe(TypeBuilder<ScrollRect>& t);

 private:
  // Screen rectangles of content and viewport and the content's pixels per unit; false without content.
  bool Measure(Rect* contentRect, Rect* viewRect, Vec2* units) const;
  void Notify();
  std::vector<std::function<void(Vec2)>> listeners_;
};

}  // namespace platform
