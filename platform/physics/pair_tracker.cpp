#include "platform/physics/pair_tracker.h"

#include <utility>

namespace platform::detail {

PairTracker::Touch PairTracker::Mark(int32_t a, int32_t b, ObjectId idA, ObjectId idB) {
  if (b < a) {
    std::swap(a, b);
    std::swap(idA, idB);
  }
  const uint64_t key = Key(a, b);
  auto it = index_.find(key);
  if (it == index_.end()) {
    index_.emplace(key, static_cast<uint32_t>(pairs_.size()));
    pairs_.push_back({a, b, idA, idB, stamp_});
    return Touch::Entered;
  }
  Pair& p = pairs_[it->second];
  if (p.stamp == stamp_) return Touch::AlreadyThisStep;
  p.stamp = stamp_;
  return Touch::Stayed;
}

bool PairTracker::Contains(int32_t a, int32_t b) const {
  if (b < a) std::swap(a, b);
  return index_.count(Key(a, b)) != 0;
}

}  // namespace platform::detail
