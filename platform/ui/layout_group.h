#pragma once
// Layout groups: components that place their children's RectTransforms, so that rows of buttons, lists
// of levels and pages of a carousel line themselves up whatever the screen's shape.
//   HorizontalLayoutGroup  children side by side, left to right (right to left with reverseArrangement)
//   VerticalLayoutGroup    children one below the other, top to bottom (bottom to top when reversed)
//   GridLayoutGroup        children in cells of cellSize, row by row (startAxis Horizontal) or column by
//                          column (Vertical), from startCorner; the columns (or rows) are counted by
//                          constraint: as many as fit (Flexible), or constraintCount of them
//   ContentSizeFitter      sizes its own object to what its layout group needs (a scroll view's content
//                          that grows with its children)
//   LayoutElement          what a child asks of the group: ignoreLayout, min / preferred / flexible sizes
// Shared settings: padding (interface units inside the group's edges: left, right, top, bottom), spacing
// (units between children; a Vec2 for the grid), childAlignment (where the children sit in the group
// when they do not fill it: UpperLeft ... LowerRight).
// Horizontal and vertical groups: childControlWidth / childControlHeight make the group set the children's
// sizes (to their preferred size: LayoutElement.preferredWidth, else a nested group's need, else the size
// the child has in content); childForceExpandWidth / childForceExpandHeight share the spare room among
// the children (as wider sizes when the group controls them, otherwise as wider slots). A LayoutElement's
// flexibleWidth / flexibleHeight (> 0) weighs its share of the spare room.
// Only active children with a RectTransform take part; a laid-out child is pinned to the group's upper
// left corner (anchors (0, 1)), keeps its pivot and gets anchoredPosition and sizeDelta; its Transform's
// local position stays an extra offset (tweens keep working on top of the layout).
// UiSystem runs the layout (UiSystem::UpdateLayout) before it draws or hit-tests, top down, and rewrites
// a child only when its place changed. Plain data components otherwise.
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/graphic.h"

namespace platform {

template <class C>
class TypeBuilder;
template <class S>
class StructBuilder;
template <class E>
struct EnumNames;

// Interface units inside a group's edges. In content: {"left": 10, "right": 10, "top": 20, "bottom": 0}.
struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;

  [[nodiscard]] float horizontal() const noexcept { return left + right; }
  [[nodiscard]] float vertical() const noexcept { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
  static void Describe(StructBuilder<RectOffset>& b);
};

// Where children sit in a group: the nine anchors of a rectangle (the names of TextAlignment).
using TextAnchor = TextAlignment;

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<LayoutGroup>& t);

 protected:
  LayoutGroup() = default;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  [[nodiscard]] virtual bool isVertical() const noexcept = 0;
  static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  [[nodiscard]] bool isVertical() const noexcept override { return false; }
  static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  [[nodiscard]] bool isVertical() const noexcept override { return true; }
  static void Describe(TypeBuilder<VerticalLayoutGroup>& t);
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // columns (FixedColumnCount) or rows (FixedRowCount), at least 1

  static void Describe(TypeBuilder<GridLayoutGroup>& t);
};

class ContentSizeFitter final : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<ContentSizeFitter>& t);
};

class LayoutElement final : public Behaviour {
 public:
  bool ignoreLayout = false;
  // Negative: not set (the child's own size, or a nested group's need, is used).
  float minWidth = -1.0f, minHeight = -1.0f;
  float preferredWidth = -1.0f, preferredHeight = -1.0f;
  float flexibleWidth = -1.0f, flexibleHeight = -1.0f;

  static void Describe(TypeBuilder<LayoutElement>& t);
};

template <>
struct EnumNames<GridLayoutGroup::Corner> {
  static inline const std::vector<std::string> names = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
template <>
struct EnumNames<GridLayoutGroup::Axis> {
  static inline const std::vector<std::string> names = {"Horizontal", "Vertical"};
};
template <>
struct EnumNames<GridLayoutGroup::Constraint> {
  static inline const std::vector<std::string> names = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};
template <>
struct EnumNames<ContentSizeFitter::FitMode> {
  static inline const std::vector<std::string> names = {"Unconstrained", "MinSize", "PreferredSize"};
};

}  // namespace platform
