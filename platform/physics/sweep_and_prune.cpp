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
  // well, so two still boxes are never even compared. Closed boxes are dropped as they are met. The open
  // boxes are kept per band of the second axis (the other one the centres spread furthest along), a box
  // in every band it reaches, so an arriving box meets only its neighbours on that axis too; a pair
  // that shares several bands is kept in the band where the later of the two boxes' starts lies.
  const int other = axis == 0 ? (spread.z >= spread.y ? 2 : 1) : (axis == 2 ? (spread.x >= spread.y ? 0 : 1) : (spread.x >= spread.z ? 0 : 2));
  float extent = 0.0f;
  for (const Item& it : items_) extent += boxes[static_cast<size_t>(it.slot)].max[other] - boxes[static_cast<size_t>(it.slot)].min[other];
  extent = count ? extent / static_cast<float>(count) : 0.0f;
  const float from = centers.min[other] - 0.5f * extent, span = spread[other] + extent;
  constexpr int kMaxBands = 64;
  // Bands about twice as wide as the average box: most boxes reach one or two.
  const float wanted = extent > 0.0f && std::isfinite(span) ? span / (2.0f * extent) : 1.0f;
  const int bands = wanted >= static_cast<float>(kMaxBands) ? kMaxBands : (wanted > 1.0f ? static_cast<int>(wanted) : 1);
  const float perBand = bands > 1 ? span / static_cast<float>(bands) : 1.0f;
  auto bandOf = [&](float v) {
    if (bands == 1) return 0;
    const float b = (v - from) / perBand;
    return b <= 0.0f ? 0 : (b >= static_cast<float>(bands - 1) ? bands - 1 : static_cast<int>(b));
  };
  if (activeMoving_.size() < static_cast<size_t>(bands)) {
    activeMoving_.resize(static_cast<size_t>(bands));
    activeStill_.resize(static_cast<size_t>(bands));
  }
  // Room for twice a band's share up front, so that the lists stop growing within a few steps.
  const size_t room = 2 * count / static_cast<size_t>(bands) + 16;
  for (int b = 0; b < bands; ++b) {
    activeMoving_[static_cast<size_t>(b)].clear();
    activeStill_[static_cast<size_t>(b)].clear();
    activeMoving_[static_cast<size_t>(b)].reserve(room);
    activeStill_[static_cast<size_t>(b)].reserve(room);
  }
  rank_.resize(n);
  for (size_t i = 0; i < count; ++i) rank_[static_cast<size_t>(items_[i].slot)] = static_cast<uint32_t>(i);
  found_.clear();
  auto testOpen = [&](std::vector<int32_t>& open, int band, float lo, int32_t slot, uint64_t stillFirst) {
    const Bounds& box = boxes[static_cast<size_t>(slot)];
    size_t keep = 0;
    for (size_t k = 0; k < open.size(); ++k) {
      const int32_t o = open[k];
      const Bounds& ob = boxes[static_cast<size_t>(o)];
      if (ob.max[axis] < lo) continue;  // closed: the sweep has passed it
      open[keep++] = o;
      if (!box.Intersects(ob) || bandOf(std::max(box.min[other], ob.min[other])) != band) continue;
      const uint64_t key = (static_cast<uint64_t>(rank_[static_cast<size_t>(slot)]) << 33) | (stillFirst << 32) |
                           rank_[static_cast<size_t>(o)];
      found_.push_back({key, {o, slot}});
    }
    open.resize(keep);
  };
  for (size_t i = 0; i < count; ++i) {
    const Item& it = items_[i];
    const Bounds& box = boxes[static_cast<size_t>(it.slot)];
    const int b0 = bandOf(box.min[other]), b1 = bandOf(box.max[other]);
    const bool mover = moving[static_cast<size_t>(it.slot)] != 0;
    const size_t first = found_.size();
    for (int b = b0; b <= b1; ++b) {
      if (mover) {
        testOpen(activeStill_[static_cast<size_t>(b)], b, it.lo, it.slot, 0);
        testOpen(activeMoving_[static_cast<size_t>(b)], b, it.lo, it.slot, 1);
        activeMoving_[static_cast<size_t>(b)].push_back(it.slot);
      } else {
        testOpen(activeMoving_[static_cast<size_t>(b)], b, it.lo, it.slot, 1);
        activeStill_[static_cast<size_t>(b)].push_back(it.slot);
      }
    }
    // Back into the order of one plain sweep over all bands at once. The boxes arrive in sweep order,
    // so only the few pairs this box found (from its bands and both lists) need putting in order.
    for (size_t k = first + 1; k < found_.size(); ++k) {
      const Found f = found_[k];
      size_t j = k;
      for (; j > first && found_[j - 1].key > f.key; --j) found_[j] = found_[j - 1];
      found_[j] = f;
    }
  }
  out.reserve(found_.size());
  for (const Found& f : found_) out.push_back(f.pair);
}

}  // namespace platform::detail
