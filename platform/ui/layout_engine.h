#pragma once
// The arithmetic of the layout groups (layout_group.h), apart from the scene so that it can be checked
// on its own. Sizes and rectangles are in the group's child units; rectangles are measured from the
// group's upper left corner with y growing downwards (the order a reader takes rows in).
#include <vector>

#include "platform/core/vec.h"
#include "platform/ui/rect.h"

namespace platform {

class LayoutGroup;
class SceneObject;

// What a child brings to its group.
struct LayoutChild {
  Vec2 size;        // its present size (kept when the group does not control it)
  Vec2 min;         // smallest it may be made
  Vec2 preferred;   // size it asks for
  Vec2 flexible;    // weight of its share of spare room (0: none)
  Vec2 pivot{0.5f, 0.5f};
};

// What a group needs for its children: padding, spacing and the children's sizes.
struct LayoutNeed {
  Vec2 min;
  Vec2 preferred;
  Vec2 flexible;
};

// Where each child goes (same order as `children`).
[[nodiscard]] std::vector<Rect> ArrangeChildren(const LayoutGroup& group, Vec2 groupSize, const std::vector<LayoutChild>& children);
// The group's own need (a ContentSizeFitter sizes to it; a group inside a group asks for it).
[[nodiscard]] LayoutNeed GroupNeed(const LayoutGroup& group, Vec2 groupSize, const std::vector<LayoutChild>& children);
// Lays out every group and fitter under `root` (whose size in its children's units is rootSize), top
// down. Returns how many RectTransforms it changed (0 when everything already stood where it belongs).
int LayoutSubtree(SceneObject& root, Vec2 rootSize);

}  // namespace platform
