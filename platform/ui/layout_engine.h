#pragma once
// The arithmetic of the layout groups (layout_group.h), apart from the scene so that it can be checked
// on its own. Sizes and rectangles are in the group's child units; rectangles are measured from the
// group's upper left corner with y growing downwards (the order a reader takes rows in).
#include <unordered_set>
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
// While alive, the passes below descend only into `objects` (the objects with layout components and
// everything above them); without one they walk everything.
class RelevantObjects {
 public:
  explicit RelevantObjects(const std::unordered_set<const SceneObject*>& objects);
  ~RelevantObjects();
  RelevantObjects(const RelevantObjects&) = delete;
  RelevantObjects& operator=(const RelevantObjects&) = delete;

 private:
  const std::unordered_set<const SceneObject*>* previous_;
};

// Lays out every group and fitter under `root` (whose size in its children's units is rootSize), top
// down. Returns how many RectTransforms it changed (0 when everything already stood where it belongs).
int LayoutSubtree(SceneObject& root, Vec2 rootSize);
// The same from `object` itself: its own fitter first (its parent is parentSize in the parent's child
// units), then its group and everything below it.
int LayoutFrom(SceneObject& object, Vec2 parentSize);
// The object's size in its own children's units (its RectTransform over its parent's, up to `root`,
// whose size is rootSize); the parent's size in *parentSize when given.
Vec2 SizeUnder(const SceneObject& root, Vec2 rootSize, const SceneObject& object, Vec2* parentSize = nullptr);

}  // namespace platform
