#pragma once
// SweepAndPrune: finds, once per physics step, every pair of boxes that overlap where at least one of
// the two belongs to a moving collider. The boxes are sorted along the axis on which the colliders are
// most spread out and swept in that order; the order is kept from one step to the next, so a scene whose
// colliders move a little each step re-sorts in about linear time. Cheaper than one tree query per
// moving collider when hundreds of them move. Single-threaded; knows nothing of colliders.
#include <cstdint>
#include <vector>

#include "platform/physics/bounds.h"

namespace platform::detail {

class SweepAndPrune {
 public:
  struct Pair {
    int32_t a, b;  // slots, in no particular order
  };
  // boxes[s] empty: slot s takes no part. moving[s] != 0: slot s pairs with everything it overlaps;
  // two slots that are both still are never paired. Replaces `out`.
  void Find(const std::vector<Bounds>& boxes, const std::vector<uint8_t>& moving, std::vector<Pair>& out);

 private:
  struct Item {
    float lo, hi;  // the box's extent along the sweep axis
    int32_t slot;
  };
  std::vector<Item> items_;
  std::vector<int32_t> order_;  // slots in the order of the last sweep
  std::vector<uint8_t> seen_;
  std::vector<int32_t> activeMoving_, activeStill_;  // boxes open at the sweep's current position
  int axis_ = 0;
};

}  // namespace platform::detail
