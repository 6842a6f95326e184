#include "platform/physics/sweep_and_prune.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

void SweepAndPrune::Find(const std::vector<Bounds>& boxes, const std::vector<uint8_t>& moving, std::vector<Pair>& out) {
  out.clear();
  const size_t n = boxes.size();
  // Sweep along the axis on which the box centres spread furthest.
  Bounds centers = Bounds::Empty();
  for (const Bounds& b : boxes)
    if (!b.IsEmpty()) centers.Encapsulate(b.center());
  if (centers.IsEmpty()) {
    order_.clear();
    return;
  }
  const Vec3 spread = centers.size();
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.z >= spread.y ? 2 : 1);
  if (axis != axis_) order_.clear();
  axis_ = axis;

  // Last step's order first, then the newcomers.
  items_.clear();
  seen_.assign(n, 0);
  for (int32_t s : order_) {
    if (s < 0 || static_cast<size_t>(s) >= n || boxes[static_cast<size_t>(s)].IsEmpty()) continue;
    const Bounds& b = boxes[static_cast<size_t>(s)];
    items_.push_back({b.min[axis], b.max[axis], s});
    seen_[static_cast<size_t>(s)] = 1;
  }
  for (size_t s = 0; s < n; ++s)
    if (!seen_[s] && !boxes[s].IsEmpty()) items_.push_back({boxes[s].min[axis], boxes[s].max[axis], static_cast<int32_t>(s)});

  // Insertion sort (nearly sorted input); fall back to a full sort when the order changed a lot.
  const size_t count = items_.size();
  const size_t budget = 8 * count + 64;
  size_t moves = 0;
  for (size_t i = 1; i < count && moves <= budget; ++i) {
    Item it = items_[i];
    size_t j = i;
    while (j > 0 && items_[j - 1].lo > it.lo && moves <= budget) {
      items_[j] = items_[j - 1];
      --j;
      ++moves;
    }
    items_[j] = it;
  }
  if (moves > budget)
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.lo < b.lo; });
  order_.resize(count);
  for (size_t i = 0; i < count; ++i) order_[i] = items_[i].slot;

  // Walk in order keeping the boxes still open along the axis, moving and still ones apart: a box
  // arriving is tested against the open moving boxes, and a moving one against the open still ones as
  // well, so two still boxes are never even compared. Closed boxes are dropped as they are met.
  activeMoving_.clear();
  activeStill_.clear();
  auto testOpen = [&](std::vector<int32_t>& open, float lo, int32_t slot) {
    const Bounds& box = boxes[static_cast<size_t>(slot)];
    size_t keep = 0;
    for (size_t k = 0; k < open.size(); ++k) {
      const int32_t other = open[k];
      const Bounds& ob = boxes[static_cast<size_t>(other)];
      if (ob.max[axis] < lo) continue;  // closed: the sweep has passed it
      open[keep++] = other;
      if (box.Intersects(ob)) out.push_back({other, slot});
    }
    open.resize(keep);
  };
  for (size_t i = 0; i < count; ++i) {
    const Item& it = items_[i];
    if (moving[static_cast<size_t>(it.slot)]) {
      testOpen(activeStill_, it.lo, it.slot);
      testOpen(activeMoving_, it.lo, it.slot);
      activeMoving_.push_back(it.slot);
    } else {
      testOpen(activeMoving_, it.lo, it.slot);
      activeStill_.push_back(it.slot);
    }
  }
}

}  // namespace platform::detail
