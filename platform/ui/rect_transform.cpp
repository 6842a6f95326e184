/*
 * Turns an element's anchors, pivot, size and offsets into a pixel rectangle. LayoutRect works
 * purely on its arguments, so nested elements are laid out from the parent down, with the returned
 * rectangle and childUnits serving as the next level's parent and units.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/scene/reflect.h"

namespace platform {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}

Rect LayoutRect(const Rect& parent, Vec2 units, const RectTransform& rt, Vec2 offset, Vec2 localScale,
                Vec2* childUnits) noexcept {
  const float ax0 = parent.x + parent.width * rt.anchorMin.x;
  const float ax1 = parent.x + parent.width * rt.anchorMax.x;
  const float ay0 = parent.y + parent.height * rt.anchorMin.y;
  const float ay1 = parent.y + parent.height * rt.anchorMax.y;
  // A negative sizeDelta acts as a margin: anchors 200 pixels apart with sizeDelta.x -20 at 2
  // pixels per unit give 160. The floor at zero keeps a large margin from producing a negative
  // size.
  const float w = std::fmax(0.0f, (ax1 - ax0) + rt.sizeDelta.x * units.x);
  const float h = std::fmax(0.0f, (ay1 - ay0) + rt.sizeDelta.y * units.y);
  // The pivot sits at the anchors' rectangle at the pivot fractions, moved by anchoredPosition.
  const float px = ax0 + (ax1 - ax0) * rt.pivot.x + (rt.anchoredPosition.x + offset.x) * units.x;
  const float py = ay0 + (ay1 - ay0) * rt.pivot.y + (rt.anchoredPosition.y + offset.y) * units.y;
  const float sx = std::fabs(localScale.x), sy = std::fabs(localScale.y);
  if (childUnits) *childUnits = {units.x * sx, units.y * sy};
  return {px - w * sx * rt.pivot.x, py - h * sy * rt.pivot.y, w * sx, h * sy};
}

}  // namespace platform
