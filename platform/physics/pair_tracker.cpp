/*
 * Keeps a list of touching pairs and a hash table from each pair's key to its place in that list.
 * A mark either adds a pair or compares its stamp with the current step's, which tells a new
 * touch, a continued one and a repeat apart. Whatever moves pairs within the list must rebuild the
 * table afterwards.
 */
#include "platform/physics/pair_tracker.h"

#include <algorithm>
#include <utility>

namespace platform::detail {

PairTracker::Touch PairTracker::Mark(int32_t a, int32_t b, ObjectId idA, ObjectId idB) {
  if (b < a) {
    std::swap(a, b);
    std::swap(idA, idB);
  }
  const uint64_t key = Key(a, b);
  // An empty table has no mask to probe with, hence the check.
  const size_t at = keys_.empty() ? 0 : Probe(key);
  if (keys_.empty() || keys_[at] == kNoKey) {
    pairs_.push_back({a, b, idA, idB, stamp_});
    Index(key, static_cast<uint32_t>(pairs_.size() - 1));
    return Touch::Entered;
  }
  Pair& p = pairs_[places_[at]];
  if (p.stamp == stamp_) return Touch::AlreadyThisStep;
  p.stamp = stamp_;
  return Touch::Stayed;
}

bool PairTracker::Contains(int32_t a, int32_t b) const {
  if (b < a) std::swap(a, b);
  return !keys_.empty() && keys_[Probe(Key(a, b))] != kNoKey;
}

size_t PairTracker::Probe(uint64_t key) const noexcept {
  const size_t mask = keys_.size() - 1;
  uint64_t h = key * 0x9E3779B97F4A7C15ull;
  size_t i = static_cast<size_t>(h >> 32) & mask;
  while (keys_[i] != kNoKey && keys_[i] != key) i = (i + 1) & mask;
  return i;
}

void PairTracker::Index(uint64_t key, uint32_t at) {
  // At most half full, so probes stay short; growing re-indexes every pair.
  if ((pairs_.size() + 1) * 2 > keys_.size()) {
    // 64 places last until the 32nd pair, which needs 66 and doubles the table to 128.
    size_t cap = keys_.empty() ? 64 : keys_.size();
    while ((pairs_.size() + 1) * 2 > cap) cap *= 2;
    keys_.assign(cap, kNoKey);
    places_.assign(cap, 0);
    for (size_t i = 0; i < pairs_.size(); ++i) {
      const size_t slot = Probe(Key(pairs_[i].a, pairs_[i].b));
      keys_[slot] = Key(pairs_[i].a, pairs_[i].b);
      places_[slot] = static_cast<uint32_t>(i);
    }
    return;  // the new pair (the last one) was placed with the rest
  }
  const size_t slot = Probe(key);
  keys_[slot] = key;
  places_[slot] = at;
}

// Clearing and refilling avoids deleting single keys, which would cut the probe runs passing
// through them.
void PairTracker::Reindex() {
  std::fill(keys_.begin(), keys_.end(), kNoKey);
  for (size_t i = 0; i < pairs_.size(); ++i) {
    const uint64_t key = Key(pairs_[i].a, pairs_[i].b);
    const size_t slot = Probe(key);
    keys_[slot] = key;
    places_[slot] = static_cast<uint32_t>(i);
  }
}

}  // namespace platform::detail
