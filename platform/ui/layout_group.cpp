/*
 * Arranges the children of layout groups and sizes objects to their content. Walk goes down from
 * an object: it asks NeedOf what each child wants, has ArrangeChildren turn those wishes into
 * rectangles, writes them into the RectTransforms, and then fits and visits the children. Needs
 * are gathered from the bottom up, while sizes are handed from the top down. The arrangement half
 * works on plain values only, and the pass half reads the scene and a per-thread filter that
 * RelevantObjects sets.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>

#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/layout_engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

void RectOffset::Describe(StructBuilder<RectOffset>& b) {
  b.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

// Groups and fitters are registered with the UiSystem only while enabled; without an engine both
// steps are skipped.
void LayoutGroup::OnEnable() {
  if (Engine* e = engine()) e->ui().RegisterLayoutComponent(*this);
}
void LayoutGroup::OnDisable() {
  if (Engine* e = engine()) e->ui().UnregisterLayoutComponent(*this);
}
void ContentSizeFitter::OnEnable() {
  if (Engine* e = engine()) e->ui().RegisterLayoutComponent(*this);
}
void ContentSizeFitter::OnDisable() {
  if (Engine* e = engine()) e->ui().UnregisterLayoutComponent(*this);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding);
  t.Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Inherits<LayoutGroup>();
  t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
  t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
  t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
  t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
  t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  t.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
  t.Inherits<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
  t.Inherits<HorizontalOrVerticalLayoutGroup>();
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
  t.Inherits<LayoutGroup>();
  t.Field("cellSize", &GridLayoutGroup::cellSize);
  t.Field("spacing", &GridLayoutGroup::spacing);
  t.Field("startCorner", &GridLayoutGroup::startCorner);
  t.Field("startAxis", &GridLayoutGroup::startAxis);
  t.Field("constraint", &GridLayoutGroup::constraint);
  t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
  t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  t.Field("minWidth", &LayoutElement::minWidth);
  t.Field("minHeight", &LayoutElement::minHeight);
  t.Field("preferredWidth", &LayoutElement::preferredWidth);
  t.Field("preferredHeight", &LayoutElement::preferredHeight);
  t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
  t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

// ---------------------------------------------------------------------------------------------------
// Arrangement (pure)

namespace {

// Fractions of the spare room before the children: x from the left, y from the top.
Vec2 AlignmentFractions(TextAnchor a) {
  // Depends on the enum running left to right in rows of three from the top: index 5 gives column
  // 2 and row 1, so {1.0, 0.5}.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

float PaddingStart(const RectOffset& p, int axis) { return axis == 0 ? p.left : p.top; }
float PaddingTotal(const RectOffset& p, int axis) { return axis == 0 ? p.horizontal() : p.vertical(); }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float& Extent(Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// Where a block of `required` units (padding not included) starts along the axis.
float StartOffset(const LayoutGroup& g, Vec2 groupSize, int axis, float required) {
  // For a group 100 wide with 10 padding on each side and 60 required, the surplus is 20, and
  // centring starts the block at 20. A negative surplus is shared out the same way, so a centred
  // block that is too large overhangs on both sides.
  const float surplus = Axis(groupSize, axis) - (required + PaddingTotal(g.padding, axis));
  return PaddingStart(g.padding, axis) + surplus * Axis(AlignmentFractions(g.childAlignment), axis);
}

// One child's sizes along one axis, after the group's control and expand switches have been
// applied.
struct AxisSizes {
  float min, preferred, flexible;
};

// A controlled child brings its own wishes, with the preferred size raised to the minimum. An
// uncontrolled one has its present size as both minimum and preferred, so its slot cannot be
// squeezed. Forced expansion gives either kind a weight of at least 1.
AxisSizes ChildSizes(const HorizontalOrVerticalLayoutGroup& g, const LayoutChild& c, int axis) {
  const bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
  const bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
  AxisSizes s{};
  if (control) {
    s.min = Axis(c.min, axis);
    s.preferred = std::max(s.min, Axis(c.preferred, axis));
    s.flexible = Axis(c.flexible, axis);
  } else {
    s.min = s.preferred = Axis(c.size, axis);
    s.flexible = 0.0f;
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Places the children one after another along the main axis and each by itself across it. The two
// axes are independent, and out[i] belongs to children[i] whatever the visiting order.
std::vector<Rect> ArrangeLine(const HorizontalOrVerticalLayoutGroup& g, Vec2 size, const std::vector<LayoutChild>& children) {
  const int main = g.isVertical() ? 1 : 0, cross = 1 - main;
  const size_t n = children.size();
  std::vector<Rect> out(n);
  // Cross axis: each child alone in the group's inner size.
  const float inner = Axis(size, cross) - PaddingTotal(g.padding, cross);
  const bool controlCross = cross == 0 ? g.childControlWidth : g.childControlHeight;
  for (size_t i = 0; i < n; ++i) {
    const AxisSizes s = ChildSizes(g, children[i], cross);
    // With inner size 80, minimum 20 and preferred 50, an inflexible child gets 50 and a flexible
    // one 80. The inner maximum keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    const float space = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? Axis(size, cross) : s.preferred));
    const float start = StartOffset(g, size, cross, space);
    if (controlCross) {
      Axis(out[i], cross) = start;
      Extent(out[i], cross) = space;
    } else {
      // The child keeps its own size and is only aligned within the space it was given.
      const float own = Axis(children[i].size, cross);
      Axis(out[i], cross) = start + (space - own) * Axis(AlignmentFractions(g.childAlignment), cross);
      Extent(out[i], cross) = own;
    }
  }
  // Main axis: preferred sizes, squeezed towards the minimum or grown by the flexible weights.
  float totalMin = PaddingTotal(g.padding, main), totalPreferred = totalMin, totalFlexible = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const AxisSizes s = ChildSizes(g, children[i], main);
    // There is no gap after the last child, so n children have n - 1 gaps.
    const float gap = i + 1 < n ? g.spacing : 0.0f;
    totalMin += s.min + gap;
    totalPreferred += s.preferred + gap;
    totalFlexible += s.flexible;
  }
  const float available = Axis(size, main);
  float pos = PaddingStart(g.padding, main);
  float perFlexible = 0.0f;
  const float surplus = available - totalPreferred;
  // Spare room either moves the whole block by the alignment or is shared by weight. With 300
  // available, 200 preferred and weights 1 and 3, each unit of weight is worth 25, so the children
  // grow by 25 and 75.
  if (surplus > 0.0f) {
    if (totalFlexible <= 0.0f) pos = StartOffset(g, size, main, totalPreferred - PaddingTotal(g.padding, main));
    else perFlexible = surplus / totalFlexible;
  }
  float lerp = 1.0f;
  // With 150 available between a minimum of 100 and a preferred total of 200 this is 0.5. Equal
  // totals would divide by zero and keep 1. Below the minimum it stays 0, and the line runs past
  // the group's end.
  if (totalMin != totalPreferred) lerp = std::clamp((available - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  const bool controlMain = main == 0 ? g.childControlWidth : g.childControlHeight;
  for (size_t k = 0; k < n; ++k) {
    // Reversing changes only the order in which positions are given out; results stay under the
    // child's own index.
    const size_t i = g.reverseArrangement ? n - 1 - k : k;
    const AxisSizes s = ChildSizes(g, children[i], main);
    // A child with minimum 40 and preferred 100 gets 70 at a lerp of 0.5. Squeezing and growing
    // never mix: when there is a surplus, lerp is 1.
    const float slot = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
    if (controlMain) {
      Axis(out[i], main) = pos;
      Extent(out[i], main) = slot;
    } else {
      const float own = Axis(children[i].size, main);
      Axis(out[i], main) = pos + (slot - own) * Axis(AlignmentFractions(g.childAlignment), main);
      Extent(out[i], main) = own;
    }
    // Advances by the slot rather than the child's own size, so an uncontrolled child in a wide
    // slot still holds that room.
    pos += slot + g.spacing;
  }
  return out;
}

// The columns and rows used to measure the block, and how many cells are filled along the start
// axis before wrapping.
struct GridCounts {
  int columns = 1, rows = 1, perMainAxis = 1;
};

GridCounts CountCells(const GridLayoutGroup& g, Vec2 size, size_t count) {
  const int n = static_cast<int>(count);
  // A count below 1 is taken as 1, which keeps the divisions below valid.
  const int fixed = std::max(1, g.constraintCount);
  int cx = 1, cy = 1;
  const auto fit = [](float room, float cell, float gap) {
    // Cells without a positive step would fit endlessly, so a very large count stands for no
    // limit.
    if (cell + gap <= 0.0f) return 1 << 20;
    // One gap is added to the room because the last cell needs none: room 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a cell that
    // fits exactly.
    return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
  };
  if (g.constraint == GridLayoutGroup::Constraint::FixedColumnCount) {
    cx = fixed;
    // Rounds up: 7 children in 3 columns need 3 rows.
    cy = n > 0 ? (n + cx - 1) / cx : 1;
  } else if (g.constraint == GridLayoutGroup::Constraint::FixedRowCount) {
    cy = fixed;
    cx = n > 0 ? (n + cy - 1) / cy : 1;
  } else {
    cx = fit(size.x - g.padding.horizontal(), g.cellSize.x, g.spacing.x);
    cy = fit(size.y - g.padding.vertical(), g.cellSize.y, g.spacing.y);
  }
  GridCounts c;
  // At least 1 even for an empty group, so the upper bounds of the clamps are never below 1.
  const int total = std::max(1, n);
  if (g.startAxis == GridLayoutGroup::Axis::Horizontal) {
    c.perMainAxis = cx;
    // Columns beyond the number of children are not counted, so 2 children in a group with room
    // for 4 are aligned as a block of 2.
    c.columns = std::clamp(cx, 1, total);
    c.rows = std::clamp(cy, 1, std::max(1, (total + cx - 1) / cx));
  } else {
    c.perMainAxis = cy;
    c.rows = std::clamp(cy, 1, total);
    c.columns = std::clamp(cx, 1, std::max(1, (total + cy - 1) / cy));
  }
  return c;
}

std::vector<Rect> ArrangeGrid(const GridLayoutGroup& g, Vec2 size, size_t n) {
  std::vector<Rect> out(n);
  const GridCounts c = CountCells(g, size, n);
  // Three columns of 100 with gaps of 10 require 320; padding is added by StartOffset.
  const Vec2 required{static_cast<float>(c.columns) * g.cellSize.x + static_cast<float>(c.columns - 1) * g.spacing.x,
                      static_cast<float>(c.rows) * g.cellSize.y + static_cast<float>(c.rows - 1) * g.spacing.y};
  const float x0 = StartOffset(g, size, 0, required.x), y0 = StartOffset(g, size, 1, required.y);
  // Read as two switches: an odd value starts at the right, and the upper pair of values starts at
  // the bottom. This depends on the order of the enum.
  const int corner = static_cast<int>(g.startCorner);
  for (size_t k = 0; k < n; ++k) {
    const int i = static_cast<int>(k);
    int col = 0, row = 0;
    // With 3 cells per line, child 5 lands in column 2 of row 1 when filling horizontally, and in
    // column 1 of row 2 when filling vertically.
    if (g.startAxis == GridLayoutGroup::Axis::Horizontal) {
      col = i % c.perMainAxis;
      row = i / c.perMainAxis;
    } else {
      col = i / c.perMainAxis;
      row = i % c.perMainAxis;
    }
    // Mirrors the index within the counted block: with 3 columns, column 0 becomes 2.
    if (corner % 2 == 1) col = c.columns - 1 - col;
    if (corner / 2 == 1) row = c.rows - 1 - row;
    out[k] = {x0 + (g.cellSize.x + g.spacing.x) * static_cast<float>(col),
              y0 + (g.cellSize.y + g.spacing.y) * static_cast<float>(row), g.cellSize.x, g.cellSize.y};
  }
  return out;
}

}  // namespace

std::vector<Rect> ArrangeChildren(const LayoutGroup& group, Vec2 groupSize, const std::vector<LayoutChild>& children) {
  if (const auto* line = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&group))
    return ArrangeLine(*line, groupSize, children);
  if (const auto* grid = dynamic_cast<const GridLayoutGroup*>(&group)) return ArrangeGrid(*grid, groupSize, children.size());
  // A group of another kind gets default rectangles, still one per child, because Walk indexes the
  // result by child.
  return std::vector<Rect>(children.size());
}

// Adds up the children along a line's main axis and takes the largest across it. Three children 20
// high in a vertical group with spacing 5 and 10 of padding in total need 60 + 10 + 10 = 80. The
// flexible part is not filled in here; NeedOf takes it from a LayoutElement.
LayoutNeed GroupNeed(const LayoutGroup& group, Vec2 groupSize, const std::vector<LayoutChild>& children) {
  LayoutNeed need;
  if (const auto* line = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&group)) {
    const int main = line->isVertical() ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
      float mn = 0.0f, pref = 0.0f;
      for (size_t i = 0; i < children.size(); ++i) {
        // Uses the same rules as ArrangeLine, so the need agrees with what the arrangement will
        // hand out.
        const AxisSizes s = ChildSizes(*line, children[i], axis);
        if (axis == main) {
          const float gap = i + 1 < children.size() ? line->spacing : 0.0f;
          mn += s.min + gap;
          pref += s.preferred + gap;
        } else {
          mn = std::max(mn, s.min);
          pref = std::max(pref, s.preferred);
        }
      }
      Axis(need.min, axis) = mn + PaddingTotal(group.padding, axis);
      Axis(need.preferred, axis) = pref + PaddingTotal(group.padding, axis);
    }
    return need;
  }
  if (const auto* grid = dynamic_cast<const GridLayoutGroup*>(&group)) {
    const int n = static_cast<int>(children.size());
    const int fixed = std::max(1, grid->constraintCount);
    int minColumns = 1, prefColumns = 1;
    if (grid->constraint == GridLayoutGroup::Constraint::FixedColumnCount) {
      minColumns = prefColumns = fixed;
    } else if (grid->constraint == GridLayoutGroup::Constraint::FixedRowCount) {
      // Enough columns to hold all children in the fixed number of rows, rounded up.
      minColumns = prefColumns = n > 0 ? (n + fixed - 1) / fixed : 1;
    } else {
      // Prefers a roughly square block: 7 children ask for 3 columns, 10 for 4. The minimum stays
      // at one column.
      prefColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    const auto width = [&](int cols) {
      // Each column brings a spacing, and the one after the last is taken off again.
      return grid->padding.horizontal() + (grid->cellSize.x + grid->spacing.x) * static_cast<float>(cols) - grid->spacing.x;
    };
    // Rows follow from the columns the group's present width holds.
    int rows = 1;
    if (grid->constraint == GridLayoutGroup::Constraint::FixedColumnCount) {
      rows = n > 0 ? (n + fixed - 1) / fixed : 1;
    } else if (grid->constraint == GridLayoutGroup::Constraint::FixedRowCount) {
      rows = fixed;
    } else {
      const float step = grid->cellSize.x + grid->spacing.x;
      // The same count as in CountCells, but a step of zero or less gives one column here.
      const int cols = step <= 0.0f ? 1 : std::max(1, static_cast<int>(std::floor((groupSize.x - grid->padding.horizontal() + grid->spacing.x + 0.001f) / step)));
      rows = n > 0 ? (n + cols - 1) / cols : 1;
    }
    const float height = grid->padding.vertical() + (grid->cellSize.y + grid->spacing.y) * static_cast<float>(rows) - grid->spacing.y;
    // Both needs share one height, since the rows come from the present width and not from the
    // minimum or preferred one.
    need.min = {width(minColumns), height};
    need.preferred = {width(prefColumns), height};
  }
  return need;
}

// ---------------------------------------------------------------------------------------------------
// The pass over the interface

namespace {

// The objects that hold a layout component or lie above one: the only ones the pass descends into
// (null: all of them).
thread_local const std::unordered_set<const SceneObject*>* tRelevant = nullptr;
bool Relevant(const SceneObject& o) { return !tRelevant || tRelevant->count(&o) > 0; }

// The pass runs before every rectangle is read, so it tells the (final) layout classes apart by their
// exact type rather than by dynamic_cast.
template <class T>
T* Enabled(const SceneObject& o) {
  // Returns the first enabled component of the type; a disabled one is passed over and a later one
  // may serve instead.
  for (const auto& c : o.components()) {
    const std::type_info& type = typeid(*c);
    if constexpr (std::is_same_v<T, const LayoutGroup> || std::is_same_v<T, LayoutGroup>) {
      // Every concrete group class must be listed here, because an exact type comparison does not
      // see a new subclass.
      if (type != typeid(HorizontalLayoutGroup) && type != typeid(VerticalLayoutGroup) && type != typeid(GridLayoutGroup))
        continue;
    } else {
      // An exact comparison would miss derived classes, so the type must be final.
      static_assert(std::is_final_v<std::remove_const_t<T>>);
      if (type != typeid(std::remove_const_t<T>)) continue;
    }
    auto* t = static_cast<T*>(c.get());
    if (t->enabled()) return t;
  }
  return nullptr;
}

const LayoutElement* ElementOf(const SceneObject& o) { return Enabled<LayoutElement>(o); }

// Unlike Enabled, this does not ask whether the component is enabled; null means the object has
// none.
RectTransform* RectOf(const SceneObject& o) {
  static_assert(std::is_final_v<RectTransform>);
  for (const auto& c : o.components())
    if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

// Decides which children a group places. Walk relies on the RectTransform test here when it writes
// to RectOf without a null check. A disabled LayoutElement cannot take its object out of the
// layout.
bool TakesPart(const SceneObject& child) {
  if (!child.activeSelf() || child.IsBeingDestroyed() || !RectOf(child)) return false;
  const LayoutElement* e = ElementOf(child);
  return !e || !e->ignoreLayout;
}

// The object's size in its parent's child units, from the parent's size.
Vec2 SizeIn(const RectTransform* rt, Vec2 parentSize) {
  // An object without a RectTransform is passed through: its children see the size of the object
  // above it.
  if (!rt) return parentSize;
  // With parent width 400, anchors at 0.25 and 0.75 and a sizeDelta of -20, the width is 200 - 20
  // = 180. Negative results become 0.
  return {std::max(0.0f, parentSize.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x),
          std::max(0.0f, parentSize.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y)};
}

std::vector<SceneObject*> LaidOutChildren(const SceneObject& o) {
  std::vector<SceneObject*> out;
  for (Transform* t : o.transform().children())
    if (TakesPart(t->gameObject())) out.push_back(&t->gameObject());
  return out;
}

// Declared ahead because DescribeChild and NeedOf call each other down the tree.
LayoutNeed NeedOf(const SceneObject& o, Vec2 ownSize, int depth);

LayoutChild DescribeChild(const SceneObject& child, Vec2 parentSize, int depth) {
  LayoutChild c;
  const auto* rt = RectOf(child);
  c.size = SizeIn(rt, parentSize);
  c.pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  // The child's size must be known first, as a grid's height depends on the width it has now.
  const LayoutNeed need = NeedOf(child, c.size, depth + 1);
  c.min = need.min;
  c.preferred = need.preferred;
  c.flexible = need.flexible;
  return c;
}

// What an object asks of a group above it: a LayoutElement's settings, else its own group's need, else
// its present size as its preferred size (nothing as its minimum).
LayoutNeed NeedOf(const SceneObject& o, Vec2 ownSize, int depth) {
  LayoutNeed need;
  need.preferred = ownSize;
  // The depth limit ends the recursion; deeper objects, and those outside the filter, answer with
  // their present size.
  if (depth < 32 && Relevant(o)) {
    if (const LayoutGroup* g = Enabled<LayoutGroup>(o)) {
      std::vector<LayoutChild> kids;
      for (SceneObject* k : LaidOutChildren(o)) kids.push_back(DescribeChild(*k, ownSize, depth));
      need = GroupNeed(*g, ownSize, kids);
    }
  }
  // Applied after the group's need so that single settings override it. A negative value means not
  // set and leaves that part alone.
  if (const LayoutElement* e = ElementOf(o)) {
    if (e->minWidth >= 0.0f) need.min.x = e->minWidth;
    if (e->minHeight >= 0.0f) need.min.y = e->minHeight;
    if (e->preferredWidth >= 0.0f) need.preferred.x = e->preferredWidth;
    if (e->preferredHeight >= 0.0f) need.preferred.y = e->preferredHeight;
    if (e->flexibleWidth >= 0.0f) need.flexible.x = e->flexibleWidth;
    if (e->flexibleHeight >= 0.0f) need.flexible.y = e->flexibleHeight;
  }
  // An element may raise the minimum above the preferred size, so the order between them is
  // restored here.
  need.preferred = {std::max(need.preferred.x, need.min.x), std::max(need.preferred.y, need.min.y)};
  return need;
}

// Differences within the tolerance are not written, so rounding does not count as a change and a
// settled layout reports 0.
bool Set(float& field, float value) {
  if (std::fabs(field - value) <= 1e-4f) return false;
  field = value;
  return true;
}

// Sizes an object with a ContentSizeFitter to its need; true when its RectTransform changed.
bool Fit(SceneObject& o, Vec2 parentSize) {
  const ContentSizeFitter* f = Enabled<ContentSizeFitter>(o);
  auto* rt = RectOf(o);
  if (!f || !rt) return false;
  bool changed = false;
  for (int axis = 0; axis < 2; ++axis) {
    const ContentSizeFitter::FitMode mode = axis == 0 ? f->horizontalFit : f->verticalFit;
    if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
    const LayoutNeed need = NeedOf(o, SizeIn(rt, parentSize), 0);  // again per axis: the width may have changed
    const float want = mode == ContentSizeFitter::FitMode::MinSize ? Axis(need.min, axis) : Axis(need.preferred, axis);
    // The anchors already give part of the size: to be 300 wide with anchors spanning 200 of the
    // parent, sizeDelta becomes 100, and SizeIn then yields 300.
    const float anchored = Axis(parentSize, axis) * (Axis(rt->anchorMax, axis) - Axis(rt->anchorMin, axis));
    // Set stands on the left of the || so that it runs even after the other axis has changed.
    changed = Set(Axis(rt->sizeDelta, axis), want - anchored) || changed;
  }
  return changed;
}

// Places the children of one object and then descends, since a child's size must be final before
// its own children are laid out from it. All children are described before any is moved.
void Walk(SceneObject& o, Vec2 size, int depth, int* changes) {
  if (depth > 64) return;
  if (const LayoutGroup* g = Enabled<LayoutGroup>(o)) {
    const std::vector<SceneObject*> kids = LaidOutChildren(o);
    std::vector<LayoutChild> described;
    described.reserve(kids.size());
    for (SceneObject* k : kids) described.push_back(DescribeChild(*k, size, depth));
    const std::vector<Rect> rects = ArrangeChildren(*g, size, described);
    for (size_t i = 0; i < kids.size(); ++i) {
      auto* rt = RectOf(*kids[i]);
      const Rect& r = rects[i];  // from the group's upper left corner, y down
      // Both anchors are pinned to the parent's upper left corner, so the anchored span is zero
      // and sizeDelta is the size itself.
      bool changed = Set(rt->anchorMin.x, 0.0f);
      changed = Set(rt->anchorMin.y, 1.0f) || changed;
      changed = Set(rt->anchorMax.x, 0.0f) || changed;
      changed = Set(rt->anchorMax.y, 1.0f) || changed;
      changed = Set(rt->sizeDelta.x, r.width) || changed;
      changed = Set(rt->sizeDelta.y, r.height) || changed;
      // The position is that of the pivot, with y turned to point upwards. A rectangle at 10, 20
      // of size 100 x 40 with a centred pivot gives x = 60 and y = -40.
      changed = Set(rt->anchoredPosition.x, r.x + r.width * rt->pivot.x) || changed;
      changed = Set(rt->anchoredPosition.y, -(r.y + r.height * (1.0f - rt->pivot.y))) || changed;
      if (changed) ++*changes;
    }
  }
  // Visits children the group did not place as well, such as those that ignore the layout, because
  // groups may lie below them.
  for (Transform* t : o.transform().children()) {
    SceneObject& child = t->gameObject();
    if (!child.activeSelf() || child.IsBeingDestroyed() || !Relevant(child)) continue;
    // Must come before the size is read on the next line, which would otherwise pass the old size
    // down.
    if (Fit(child, size)) ++*changes;
    Walk(child, SizeIn(RectOf(child), size), depth + 1, changes);
  }
}

}  // namespace

// Only the address is kept, so the set must outlive this object. Remembering the previous filter
// lets scopes nest, provided they end in reverse order.
RelevantObjects::RelevantObjects(const std::unordered_set<const SceneObject*>& objects) : previous_(tRelevant) {
  tRelevant = &objects;
}
RelevantObjects::~RelevantObjects() { tRelevant = previous_; }

int LayoutFrom(SceneObject& object, Vec2 parentSize) {
  // The fitter comes first, so the walk starts from the size it has just set.
  int changes = Fit(object, parentSize) ? 1 : 0;
  Walk(object, SizeIn(RectOf(object), parentSize), 0, &changes);
  return changes;
}

Vec2 SizeUnder(const SceneObject& root, Vec2 rootSize, const SceneObject& object, Vec2* parentSize) {
  std::vector<const SceneObject*> chain;  // object .. just below root
  // Climbs to just below root. For root itself the chain is empty and both sizes are rootSize.
  for (const Transform* t = &object.transform(); t && &t->gameObject() != &root; t = t->parent()) chain.push_back(&t->gameObject());
  Vec2 size = rootSize, parent = rootSize;
  // Runs from the object nearest root back down, since each size is derived from the one above it.
  for (size_t i = chain.size(); i-- > 0;) {
    parent = size;
    size = SizeIn(RectOf(*chain[i]), size);
  }
  if (parentSize) *parentSize = parent;
  return size;
}

int LayoutSubtree(SceneObject& root, Vec2 rootSize) {
  int changes = 0;
  // The root's own fitter is not applied, because its size is given by the caller.
  Walk(root, rootSize, 0, &changes);
  return changes;
}

}  // namespace platform
