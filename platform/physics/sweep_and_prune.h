#pragma once
// SweepAndPrune: finds, once per physics step, every pair of boxes that overlap where at least one of
// the two belongs to a moving collider. The boxes are sorted along the axis on which the colliders are
// most spread out and swept in that order; the order is kept from one step to the next, so a scene whose
// colliders move a little each step re-sorts in about linear time. Cheaper than one tree query per
// moving collider when hundreds of them move. The boxes still open at a point of the sweep are kept
// per band of a second axis, so a crowd packed along the sweep axis (a herd on a field) costs what a
// sparse one does; the pairs come out in the order of one plain sweep (by the later box's place in the
// sweep, its still partners before its moving ones, each in sweep order). Single-threaded; knows
// nothing of colliders.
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
  struct Found {
    uint64_t key;  // the later box's rank, then still before moving, then the earlier box's rank
    Pair pair;
  };
  std::vector<Item> items_;
  std::vector<int32_t> order_;  // slots in the order of the last sweep
  std::vector<uint8_t> seen_;
  std::vector<uint32_t> rank_;  // each slot's place in this sweep
  // Per band of the second axis, the boxes open at the sweep's current position, moving and still.
  std::vector<std::vector<int32_t>> activeMoving_, activeStill_;
  std::vector<Found> found_;
  int axis_ = 0;
};

}  // namespace platform::detail
