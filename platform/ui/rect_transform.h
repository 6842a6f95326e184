#pragma once
// RectTransform: where an interface element sits inside its parent's rectangle, in interface units
// (the canvas's reference units, scaled to the screen by the Canvas).
//   anchorMin / anchorMax  fractions 0..1 of the parent's rectangle; equal anchors pin the element to one
//                          point of the parent, different anchors stretch it with the parent
//   pivot                  the element's own point (fractions 0..1 of its size) that sits at the anchor
//                          point plus anchoredPosition, and about which it scales
//   anchoredPosition       units from the anchor reference point (the anchors' rectangle at the pivot
//                          fractions) to the pivot
//   sizeDelta              units the element is larger than the anchors' rectangle (its size when the
//                          anchors meet)
// The object's Transform also counts: its local position (x, y) is an extra offset in the parent's units
// (zero unless code or a tween moves it), its local scale (x, y) scales the element and its children
// about the pivot, and its local rotation about z is handed to the front end for drawing (hit tests
// ignore rotation). An interface object without a RectTransform fills its parent's rectangle.
// A plain data component: the layout itself is computed by UiSystem (LayoutRect below).
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace platform {

template <class C>
class TypeBuilder;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};  // interface units
  Vec2 sizeDelta{100.0f, 100.0f};     // interface units

  // Pins the element to one point of its parent (both anchors there).
  void SetAnchor(Vec2 anchor) noexcept { anchorMin = anchorMax = anchor; }
  // Stretches the element over its whole parent with no margin.
  void Stretch() noexcept {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
  }

  static void Describe(TypeBuilder<RectTransform>& t);
};

// Where the element lands, in the parent's pixels.
//   parent       the parent's rectangle in pixels
//   units        pixels per unit of the element's own numbers, per axis (the parent's scale)
//   offset       the Transform's local position (x, y), in the same units
//   localScale   the Transform's local scale (x, y), about the pivot
// Returns the rectangle; *childUnits (if given) receives the pixels per unit for the children.
[[nodiscard]] Rect LayoutRect(const Rect& parent, Vec2 units, const RectTransform& rt, Vec2 offset, Vec2 localScale,
                              Vec2* childUnits = nullptr) noexcept;

}  // namespace platform
