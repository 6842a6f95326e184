#pragma once
// PairTracker: which pairs of colliders touched in the last physics step, so that each step's overlaps
// read as "entered" (new), "stayed" (touched before) or "exited" (not touched any more). Pairs are kept
// in the order they were first found, so events come out in the same order on every platform.
// Collider slots name the pairs; the ids are kept for the events.
#include <cstdint>
#include <vector>

#include "platform/scene/object.h"

namespace platform::detail {

class PairTracker {
 public:
  enum class Touch { Entered, Stayed, AlreadyThisStep };

  // Marks (a, b) as touching in the current step (order of a and b does not matter).
  Touch Mark(int32_t a, int32_t b, ObjectId idA, ObjectId idB);
  // Ends the step: fn(idA, idB) for every pair not marked in it, which is then forgotten.
  template <class Fn>
  void EndStep(Fn&& onEnded);
  // Forgets every pair that has slot s (its collider left the world), calling fn(idA, idB) for each.
  template <class Fn>
  void RemoveSlot(int32_t s, Fn&& onEnded);
  [[nodiscard]] bool Contains(int32_t a, int32_t b) const;
  [[nodiscard]] size_t size() const noexcept { return pairs_.size(); }

 private:
  struct Pair {
    int32_t a, b;  // a < b
    ObjectId idA, idB;
    uint64_t stamp;
  };
  [[nodiscard]] static uint64_t Key(int32_t a, int32_t b) noexcept {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
  }
  template <class Keep, class Fn>
  void Compact(Keep&& keep, Fn&& onEnded);
  // The index from a pair's key to its place in pairs_: open addressing in two flat arrays, so marking
  // and re-indexing after pairs end allocate nothing once the table has grown to the herd's size.
  static constexpr uint64_t kNoKey = ~0ull;  // slots are never negative, so no pair has this key
  [[nodiscard]] size_t Probe(uint64_t key) const noexcept;  // where key is, or the empty place for it
  void Index(uint64_t key, uint32_t at);
  void Reindex();

  std::vector<Pair> pairs_;
  std::vector<uint64_t> keys_;  // kNoKey: empty; size a power of two (or 0)
  std::vector<uint32_t> places_;
  uint64_t stamp_ = 1;
};

template <class Keep, class Fn>
void PairTracker::Compact(Keep&& keep, Fn&& onEnded) {
  size_t out = 0;
  bool removed = false;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (keep(pairs_[i])) {
      if (out != i) pairs_[out] = pairs_[i];
      ++out;
    } else {
      removed = true;
      onEnded(pairs_[i].idA, pairs_[i].idB);
    }
  }
  if (!removed) return;
  pairs_.resize(out);
  Reindex();
}

template <class Fn>
void PairTracker::EndStep(Fn&& onEnded) {
  const uint64_t now = stamp_;
  Compact([now](const Pair& p) { return p.stamp == now; }, onEnded);
  ++stamp_;
}

template <class Fn>
void PairTracker::RemoveSlot(int32_t s, Fn&& onEnded) {
  Compact([s](const Pair& p) { return p.a != s && p.b != s; }, onEnded);
}

}  // namespace platform::detail
