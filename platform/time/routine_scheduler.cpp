/*
 * Keeps coroutines in a table of slots and resumes them in start order once their waits are met.
 * Start and the resume passes both go through Resume, which runs a routine to its next suspension
 * and then either records the new wait with TakeWait or ends it with Finish. A finished slot moves
 * to retired_, and Compact or Clear later moves it to free_. Finish raises the slot's generation,
 * which makes older handles to it stale. Routine code and frame destructors can call back in and
 * grow the tables, so references into them must not be used after such a call.
 */
#include "platform/time/routine_scheduler.h"

namespace platform {

// Both tables start with a placeholder at slot 0, which leaves 0 free to mean a null handle, and
// they grow together so that one slot number indexes both.
RoutineScheduler::RoutineScheduler() : entries_(1), conditions_(1) {
  // Room for the routines of a busy level, so that their lists rarely grow in the middle of play.
  constexpr size_t kExpected = 256;
  entries_.reserve(kExpected);
  conditions_.reserve(kExpected);
  free_.reserve(kExpected);
  retired_.reserve(kExpected);
  order_.reserve(kExpected);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // Frame destructors may call Start; a nonzero stopping_ keeps it from compacting during this
  // walk.
  ++stopping_;
  for (uint32_t s = 1; s < entries_.size(); ++s)
    if (entries_[s].handle) Finish(s);
  --stopping_;
  order_.clear();
  free_.insert(free_.end(), retired_.begin(), retired_.end());
  retired_.clear();
}

void RoutineScheduler::Compact() {
  if (retired_.empty()) return;  // every finished slot is retired, so nothing to drop
  // Filters in place: w never passes i, so the survivors keep their start order. The finished
  // slots must leave order_ before they enter free_.
  size_t w = 0;
  for (size_t i = 0; i < order_.size(); ++i)
    if (entries_[order_[i]].handle) order_[w++] = order_[i];
  order_.resize(w);
  free_.insert(free_.end(), retired_.begin(), retired_.end());
  retired_.clear();
}

// Takes over the coroutine handle, lists the slot and runs the routine at once. Compaction waits
// for a backlog: with 40 slots listed, more than 36 must be retired. An invalid routine yields a
// null handle.
RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine, const Clock& clock) {
  if (!routine.Valid()) return {};
  // Outside a pass the list may be tidied; doing it only when many slots wait keeps starts cheap.
  if (!inPass_ && stopping_ == 0 && retired_.size() > 16 + order_.size() / 2) Compact();
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
    conditions_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.handle = routine.Release();
  e.owner = owner;
  e.stopRequested = false;
  // pass_ is at least 1 inside a pass, so 0 matches no pass.
  e.startPass = inPass_ ? pass_ : 0;
  order_.push_back(slot);
  ++live_;
  perOwner_.Add(owner);
  // Built before Resume, which may finish the routine and raise the generation, or grow the table
  // and leave e dangling.
  RoutineHandle h{slot, e.generation};
  Resume(slot, clock);
  return IsRunning(h) ? h : RoutineHandle{};
}

// A routine with a stop requested already counts as not running, although its frame lives until it
// suspends.
bool RoutineScheduler::IsRunning(RoutineHandle h) const noexcept {
  return h.slot != 0 && h.slot < entries_.size() && entries_[h.slot].generation == h.generation &&
         entries_[h.slot].handle && !entries_[h.slot].stopRequested;
}

size_t RoutineScheduler::RunningCount(const void* owner) const noexcept {
  size_t n = 0;
  for (uint32_t s : order_)
    if (entries_[s].handle && entries_[s].owner == owner && !entries_[s].stopRequested) ++n;
  return n;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!IsRunning(h)) return;
  Entry& e = entries_[h.slot];
  // A coroutine may be destroyed only while suspended, so a running one is just marked and Resume
  // finishes it.
  if (e.running) {
    e.stopRequested = true;
    return;
  }
  Finish(h.slot);
}

void RoutineScheduler::StopAll(const void* owner) {
  if (!perOwner_.Has(owner)) return;
  ++stopping_;  // a destructor that starts a routine must not tidy the list under this walk
  // Walks by index and rereads the size, because destructors run by Finish may append to order_;
  // routines they start for this owner are reached too.
  for (size_t i = 0; i < order_.size(); ++i) {
    uint32_t s = order_[i];
    Entry& e = entries_[s];
    if (!e.handle || e.owner != owner) continue;
    if (e.running) e.stopRequested = true;
    else Finish(s);
  }
  --stopping_;
}

// Completes all bookkeeping before destroying the frame, so code called from its destructors finds
// the slot already dead. The owner must be uncounted before the field is cleared.
void RoutineScheduler::Finish(uint32_t slot) {
  Entry& e = entries_[slot];
  Routine::Handle h = e.handle;
  Uncount(e);
  perOwner_.Remove(e.owner);
  e.handle = {};
  e.owner = nullptr;
  e.running = false;
  e.stopRequested = false;
  ++e.generation;
  conditions_[slot] = nullptr;
  retired_.push_back(slot);
  --live_;
  // Destroy last: the frame's destructors may start or stop other routines.
  if (h) h.destroy();
}

// The counted flag makes a second call harmless: Resume uncounts a wait, and the Finish that may
// follow does not lower the counter again.
void RoutineScheduler::Uncount(Entry& e) noexcept {
  if (!e.counted) return;
  e.counted = false;
  if (e.kind == RoutineWait::Kind::PhysicsStep) --physicsWaiters_;
  else if (e.kind == RoutineWait::Kind::EndOfFrame) --endOfFrameWaiters_;
}

// Copies the wait from the suspended coroutine's promise into the entry. Deadlines are absolute:
// waiting 2 seconds at time 10 gives 12. NextFrame at frame 100 gives 101, so another update pass
// in frame 100 does not resume it.
void RoutineScheduler::TakeWait(uint32_t slot, const Clock& clock) {
  Entry& e = entries_[slot];
  RoutineWait& w = e.handle.promise().wait;
  e.kind = w.kind;
  if (w.kind == RoutineWait::Kind::PhysicsStep) {
    ++physicsWaiters_;
    e.counted = true;
  } else if (w.kind == RoutineWait::Kind::EndOfFrame) {
    ++endOfFrameWaiters_;
    e.counted = true;
  }
  switch (w.kind) {
    case RoutineWait::Kind::ScaledSeconds: e.deadline = clock.time() + w.seconds; break;
    case RoutineWait::Kind::RealSeconds: e.deadline = clock.unscaledTime() + w.seconds; break;
    case RoutineWait::Kind::NextFrame: e.readyFrame = clock.frameCount() + 1; break;
    case RoutineWait::Kind::Condition: conditions_[slot] = std::move(w.condition); break;
    case RoutineWait::Kind::Routine: break;
    case RoutineWait::Kind::EndOfFrame: break;
    case RoutineWait::Kind::PhysicsStep: break;
  }
}

// Setting running first makes a Stop from inside the routine defer destruction until control
// returns here. A routine that is done or was asked to stop is finished without reading its wait.
void RoutineScheduler::Resume(uint32_t slot, const Clock& clock) {
  Entry* e = &entries_[slot];
  Uncount(*e);
  e->running = true;
  Routine::Handle h = e->handle;
  h.resume();
  e = &entries_[slot];  // the table may have grown while the routine ran
  e->running = false;
  if (h.done() || e->stopRequested) {
    Finish(slot);
    return;
  }
  TakeWait(slot, clock);
}

// Decides the waits served by the update pass. The entry must be an element of entries_, not a
// copy, because the condition's slot is worked out from its address. An empty condition counts as
// met, and a wait on another routine ends when that one finishes, is stopped or was a null handle.
bool RoutineScheduler::Due(const Entry& e, const Clock& clock) const {
  switch (e.kind) {
    case RoutineWait::Kind::NextFrame: return clock.frameCount() >= e.readyFrame;
    case RoutineWait::Kind::ScaledSeconds: return clock.time() >= e.deadline;
    case RoutineWait::Kind::RealSeconds: return clock.unscaledTime() >= e.deadline;
    case RoutineWait::Kind::Condition: {
      size_t slot = static_cast<size_t>(&e - entries_.data());
      return !conditions_[slot] || conditions_[slot]();
    }
    case RoutineWait::Kind::Routine: {
      const RoutineWait& w = e.handle.promise().wait;
      return !IsRunning(RoutineHandle{w.otherSlot, w.otherGeneration});
    }
    default: return false;
  }
}

// Start appends to order_, so the length taken up front bounds the walk. A routine may trigger a
// nested pass; the running check then keeps it from being resumed inside itself, and only the
// outermost pass compacts, which keeps the indices of the outer walks valid.
template <class Pred>
void RoutineScheduler::ResumeWhere(const Clock& clock, Pred pred) {
  // Only routines that were waiting when the pass began take part; ones started during it wait.
  ++pass_;
  const bool outer = !inPass_;
  inPass_ = true;
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    uint32_t s = order_[i];
    Entry& e = entries_[s];
    if (!e.handle || e.running || e.stopRequested || e.startPass == pass_) continue;
    if (pred(e)) Resume(s, clock);
  }
  if (!outer) return;
  inPass_ = false;
  Compact();
}

void RoutineScheduler::ResumePhysicsStep(const Clock& clock) {
  if (physicsWaiters_ == 0) return;
  ResumeWhere(clock, [](const Entry& e) { return e.kind == RoutineWait::Kind::PhysicsStep; });
}

void RoutineScheduler::ResumeUpdate(const Clock& clock) {
  ResumeWhere(clock, [&](const Entry& e) {
    return e.kind != RoutineWait::Kind::PhysicsStep && e.kind != RoutineWait::Kind::EndOfFrame && Due(e, clock);
  });
}

void RoutineScheduler::ResumeEndOfFrame(const Clock& clock) {
  if (endOfFrameWaiters_ == 0) return;
  ResumeWhere(clock, [](const Entry& e) { return e.kind == RoutineWait::Kind::EndOfFrame; });
}

// ---------------------------------------------------------------------------------------------------
// Owner counts

size_t RoutineScheduler::OwnerCounts::Home(const void* owner) const noexcept {
  // Fibonacci hashing of the address; its low bits are alignment.
  const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(owner));
  // The mask replaces a modulo and needs a nonempty table whose size is a power of two.
  return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

// The probe ends because the table always has a free slot, and a free slot proves the owner is not
// listed.
size_t RoutineScheduler::OwnerCounts::IndexOf(const void* owner) const noexcept {
  if (slots_.empty()) return slots_.size();
  for (size_t i = Home(owner);; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].count == 0) return slots_.size();
    if (slots_[i].owner == owner) return i;
  }
}

bool RoutineScheduler::OwnerCounts::Has(const void* owner) const noexcept { return IndexOf(owner) < slots_.size(); }

void RoutineScheduler::OwnerCounts::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  used_ = 0;
  for (const Slot& s : old)
    if (s.count > 0) {
      // Listed owners are distinct, so reinserting needs only the first free slot from the new
      // home, with no comparison.
      size_t i = Home(s.owner);
      while (slots_[i].count > 0) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = s;
      ++used_;
    }
}

void RoutineScheduler::OwnerCounts::Add(const void* owner) {
  if (size_t at = IndexOf(owner); at < slots_.size()) {
    ++slots_[at].count;
    return;
  }
  // 64 slots hold up to 48 owners; the 49th gives 196 > 192 and doubles the table. An empty table
  // also grows here, before Home uses its mask.
  if (4 * (used_ + 1) > 3 * slots_.size()) Grow();
  size_t i = Home(owner);
  while (slots_[i].count > 0) i = (i + 1) & (slots_.size() - 1);
  slots_[i] = {owner, 1};
  ++used_;
}

void RoutineScheduler::OwnerCounts::Remove(const void* owner) noexcept {
  size_t hole = IndexOf(owner);
  if (hole >= slots_.size() || --slots_[hole].count > 0) return;
  // Shift back the entries after the hole that probed past it, so every lookup still finds them.
  const size_t mask = slots_.size() - 1;
  slots_[hole] = {};
  --used_;
  // If two owners have home 5 and sit in slots 5 and 6, removing the first moves the second to 5
  // and the hole to 6. An owner in slot 7 with home 7 then stays, since moving it before its home
  // would hide it from lookups.
  for (size_t i = (hole + 1) & mask; slots_[i].count > 0; i = (i + 1) & mask) {
    const size_t home = Home(slots_[i].owner);
    // Movable unless its home lies cyclically in (hole, i].
    const bool homeAfterHole = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
    if (homeAfterHole) continue;
    slots_[hole] = slots_[i];
    slots_[i] = {};
    hole = i;
  }
}

}  // namespace platform
