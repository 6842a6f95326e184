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

  for (size_t i = 0; i < count; ++i) {
    const Item& a = items_[i];
    const bool aMoving = moving[static_cast<size_t>(a.slot)] != 0;
    const Bounds& ab = boxes[static_cast<size_t>(a.slot)];
    for (size_t j = i + 1; j < count && items_[j].lo <= a.hi; ++j) {
      const int32_t sb = items_[j].slot;
      if (!aMoving && !moving[static_cast<size_t>(sb)]) continue;
      if (ab.Intersects(boxes[static_cast<size_t>(sb)])) out.push_back({a.slot, sb});
    }
  }
}

}  // namespace platform::detail
