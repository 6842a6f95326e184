/*
 * Steps the tweens that have no parent on their chosen clock, and moves a sequence's children from
 * the sequence's time. Update calls Step, which counts off the delay, starts the tween and lets
 * Goto carry the position across loops; SeekLoop then writes a leaf's value or moves children
 * through MoveChildren, which calls Goto again. Callbacks run in the middle of this and may kill
 * or add tweens. So a kill only marks the tween and retires its handle, and the memory goes when
 * the outermost Busy ends.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace platform {
namespace {
using detail::SequenceCore;
using detail::TweenCore;

// More loops than this crossed in one step are skipped over (an endless tween of a tiny duration).
constexpr long kMaxLoopsPerStep = 1000;

// Which loop a position falls in, and the seconds into that loop. The very end of the last loop stays
// in the last loop (local == duration).
void Split(const TweenCore& t, double position, long* loop, double* local) {
  const double d = t.duration;
  long k = static_cast<long>(std::floor(position / d));
  if (k < 0) k = 0;
  // With a duration of 2 and 3 loops, position 5 gives loop 2 and 1 second; position 6 gives 3,
  // pulled back to loop 2 with 2 seconds.
  if (t.loops > 0 && k >= t.loops) k = t.loops - 1;
  *loop = k;
  *local = std::clamp(position - static_cast<double>(k) * d, 0.0, d);
}

// Split, starting from the loop the tween was in last (most steps stay in it; no division then).
void SplitFrom(const TweenCore& t, double position, long hint, long* loop, double* local) {
  const double d = t.duration;
  const double begin = static_cast<double>(hint) * d;
  const bool last = t.loops > 0 && hint == t.loops - 1;
  if (hint >= 0 && position >= begin && (position < begin + d || last)) {
    *loop = hint;
    *local = std::clamp(position - begin, 0.0, d);
    return;
  }
  Split(t, position, loop, local);
}

bool Mirrored(const TweenCore& t, long loop) { return t.loopType == LoopType::Yoyo && (loop & 1) != 0; }
}  // namespace

// Marks a stretch in which callbacks may run. The count nests because a callback can call the
// manager again; freeing waits for the outermost one, so references held further up the stack stay
// valid.
class TweenManager::Busy {
 public:
  explicit Busy(TweenManager& m) : m_(m) { ++m_.depth_; }
  ~Busy() {
    if (--m_.depth_ == 0) m_.FlushFreed();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TweenManager& m_;
};

// Slot 0 is a placeholder: Find rejects index 0, and Add hands out indexes from 1.
TweenManager::TweenManager() : slots_(1) {}
TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------------------------------------------
// Slots

TweenHandle TweenManager::Add(std::unique_ptr<TweenCore> tween) {
  if (!tween) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.tween = std::move(tween);
  // The generation was raised when the slot's last tween was killed, so old handles to this index
  // do not match.
  TweenHandle h{index, slot.generation};
  TweenCore& t = *slot.tween;
  t.self = h;
  // A tween made by a callback during pass 5 is first stepped in pass 6, even if its slot lies
  // ahead of the loop.
  t.bornPass = pass_;
  if (t.duration < 0.0f || !std::isfinite(t.duration)) {
    LogWarning("tween: a duration of %g seconds is not valid; the tween completes at once", t.duration);
    t.duration = 0.0f;
  }
  ++live_;
  return h;
}

TweenCore* TweenManager::Find(TweenHandle h) const noexcept {
  if (h.index == 0 || h.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[h.index];
  if (slot.generation != h.generation || !slot.tween || slot.tween->killed) return nullptr;
  return slot.tween.get();
}

// A child is moved by its sequence, so the outermost sequence answers for it.
bool TweenManager::IsPlaying(TweenHandle h) const noexcept {
  const TweenCore* t = Find(h);
  if (!t) return false;
  while (t->parent) t = t->parent;
  return !t->paused && !t->complete;
}

// Fires no callbacks. Handles go stale here, while the slot is queued for FlushFreed instead of
// being freed on the spot. Killing a sequence takes its children along.
void TweenManager::KillQuietly(TweenCore& t) {
  if (t.killed) return;
  t.killed = true;
  --live_;
  Slot& slot = slots_[t.self.index];
  if (++slot.generation == 0) slot.generation = 1;
  pendingFree_.push_back(t.self.index);
  if (t.IsSequence()) {
    for (const auto& e : static_cast<SequenceCore&>(t).entries)
      if (TweenCore* c = Find(e.child)) KillQuietly(*c);
  }
}

void TweenManager::FlushFreed() {
  std::vector<uint32_t> freed;
  // Swapped out first: destroying a callback can run destructors of what it captured, and a kill
  // made there must not change the list being walked.
  freed.swap(pendingFree_);
  for (uint32_t index : freed) {
    slots_[index].tween.reset();
    free_.push_back(index);
  }
}

void TweenManager::Fire(const std::function<void()>& callback) {
  if (silent_ > 0 || !callback) return;
  std::function<void()> copy = callback;  // the callback may replace or kill its own tween
  copy();
}

// ---------------------------------------------------------------------------------------------------
// Stepping

void TweenManager::Update(TweenUpdate kind, float scaledDt, float unscaledDt) {
  Busy busy(*this);
  ++pass_;
  for (size_t i = 1; i < slots_.size(); ++i) {
    TweenCore* t = slots_[i].tween.get();
    if (!t || t->killed || t->parent || t->bornPass == pass_) continue;
    float dt;
    if (kind == TweenUpdate::PhysicsStep) {
      if (t->clock != UpdateClock::PhysicsStep) continue;
      dt = scaledDt;
    } else {
      if (t->clock == UpdateClock::PhysicsStep) continue;
      dt = t->clock == UpdateClock::Unscaled ? unscaledDt : scaledDt;
    }
    Step(*t, dt > 0.0f ? dt : 0.0f);
  }
}

void TweenManager::Start(TweenCore& t) {
  t.started = true;
  t.Startup();
  Fire(t.onStart);
}

void TweenManager::Step(TweenCore& t, float dt) {
  // Checked before the pause and complete tests, so a paused or finished tween is also removed
  // once its target is gone.
  if (!t.TargetsAlive()) {
    KillQuietly(t);
    return;
  }
  if (t.paused || t.complete) return;
  if (!t.backwards && t.delayElapsed < t.delay) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay) return;
    // The part of the step beyond the delay is played: with a delay of 0.2, 0.15 already counted
    // and a step of 0.1, the tween moves 0.05.
    dt = t.delayElapsed - t.delay;
    t.delayElapsed = t.delay;
  }
  bool justStarted = false;
  if (!t.started) {
    Start(t);
    if (t.killed || !t.TargetsAlive()) return;
    justStarted = true;
  }
  const double full = t.FullDuration();
  double next = t.position + (t.backwards ? -static_cast<double>(dt) : static_cast<double>(dt));
  const bool reachedEnd = !t.backwards && next >= full;
  const bool reachedStart = t.backwards && next <= 0.0;
  next = std::clamp(next, 0.0, full);
  const bool moved = next != t.position;
  // A tween that has just started goes on even without movement, so that its start value is
  // written in this step.
  if (!moved && !justStarted && !reachedEnd && !reachedStart) return;
  Goto(t, next);
  if (t.killed) return;
  if (moved || reachedEnd) {
    Fire(t.onUpdate);
    if (t.killed) return;
  }
  if (reachedEnd) {
    Finish(t);
  } else if (reachedStart) {
    t.paused = true;
    Fire(t.onRewind);
  }
}

// Goto fires onStepComplete for the loops it leaves going forward; the last loop is not left, so
// its event comes from here.
void TweenManager::Finish(TweenCore& t) {
  t.complete = true;
  Fire(t.onStepComplete);  // the last loop ends too
  if (t.killed) return;
  Fire(t.onComplete);
  if (!t.killed && t.autoKill) KillQuietly(t);
}

// Moves loop by loop, so that a crossed loop reaches its exact end and gets its event. With a
// duration of 1, going from 0.9 to 2.3 finishes loop 0, plays loop 1 whole, then enters loop 2 at
// 0.3.
void TweenManager::Goto(TweenCore& t, double position) {
  const double old = t.position;
  t.position = position;
  if (t.duration <= 0.0f) {
    t.loop = 0;
    SeekLoop(t, 0, 0.0, false, true);
    return;
  }
  const long ko = t.loop;
  long kn;
  double un;
  SplitFrom(t, position, ko, &kn, &un);
  t.loop = kn;
  if (ko == kn) {
    SeekLoop(t, kn, un, false, position >= old);
    return;
  }
  const double d = t.duration;
  if (kn > ko) {
    SeekLoop(t, ko, d, false, true);
    if (t.killed) return;
    Fire(t.onStepComplete);
    // Going from loop 0 to loop 5000 plays only loop 4999 in between.
    const long first = kn - ko > kMaxLoopsPerStep ? kn - 1 : ko + 1;
    for (long k = first; k < kn; ++k) {
      SeekLoop(t, k, d, true, true);
      if (t.killed) return;
      Fire(t.onStepComplete);
      if (t.killed) return;
    }
    SeekLoop(t, kn, un, true, true);
  } else {
    SeekLoop(t, ko, 0.0, false, false);
    if (t.killed) return;
    const long first = ko - kn > kMaxLoopsPerStep ? kn + 1 : ko - 1;
    for (long k = first; k > kn; --k) {
      SeekLoop(t, k, 0.0, true, false);
      if (t.killed) return;
    }
    SeekLoop(t, kn, un, true, false);
  }
}

// In a mirrored loop the time is turned round before easing: with a duration of 2, 0.5 seconds
// into loop 1 becomes 1.5.
void TweenManager::SeekLoop(TweenCore& t, long loop, double local, bool entering, bool forward) {
  const double d = t.duration;
  double at = Mirrored(t, loop) ? d - local : local;
  if (!t.IsSequence()) {
    if (!t.TargetsAlive()) {
      KillQuietly(t);
      return;
    }
    // An empty loop is at its end, or at its start when playing backwards.
    const float normalized = d > 0.0 ? static_cast<float>(at / d) : (t.backwards ? 0.0f : 1.0f);
    t.Apply(Evaluate(t.ease, normalized));
    return;
  }
  auto& s = static_cast<SequenceCore&>(t);
  // The clamp keeps an overshooting ease such as OutBack from taking the children's time outside
  // the loop.
  if (s.ease != Ease::Linear && d > 0.0) at = d * Clamp01(Evaluate(s.ease, static_cast<float>(at / d)));
  // A Restart loop finds the children at the far side, so they are put back first. Yoyo needs no
  // reset, since its next loop begins where the last one ended.
  if (entering && s.loopType == LoopType::Restart) {
    if (forward) RewindChildrenSilently(s);
    else FastForwardChildrenSilently(s);
  }
  MoveChildren(s, s.timeline, at);
  if (!s.killed) s.timeline = at;
}

// Visits entries in the order they were added, or in reverse when time runs back. A from of -1
// lets a callback at time 0 fire on the first step.
void TweenManager::MoveChildren(SequenceCore& s, double from, double to) {
  const bool forward = to >= from;
  const size_t n = s.entries.size();  // a playing sequence takes no new entries
  for (size_t j = 0; j < n; ++j) {
    const SequenceCore::Entry& e = s.entries[forward ? j : n - 1 - j];
    if (e.child.IsNull()) {
      // Only one edge counts, so a callback fires once per crossing: at 1.0, the step 0.9 to 1.0
      // fires it and 1.0 to 1.1 does not.
      const bool crossed = forward ? (from < e.at && e.at <= to) : (to <= e.at && e.at < from);
      if (crossed) {
        Fire(e.callback);
        if (s.killed) return;
      }
      continue;
    }
    TweenCore* c = Find(e.child);
    if (!c) continue;
    // These are in the child's own time. For a child at 2 with a span of 1, going from 1.5 to 2.25
    // gives -0.5 and 0.25, so it starts and moves to 0.25.
    const double before = from - e.at, after = to - e.at;
    if (before < 0.0 && after < 0.0) continue;  // not reached yet
    if (before >= e.span && after >= e.span && c->completedInParent) continue;  // already done
    if (!c->TargetsAlive()) {
      KillQuietly(*c);
      continue;
    }
    if (!c->started) {
      if (!forward) continue;  // passing backwards over a part that never played
      Start(*c);
      if (s.killed) return;
      if (c->killed || !c->TargetsAlive()) continue;
    }
    Goto(*c, std::clamp(after, 0.0, e.span));
    if (s.killed) return;
    if (c->killed) continue;
    Fire(c->onUpdate);
    if (s.killed) return;
    if (c->killed) continue;
    if (forward && after >= e.span && !c->completedInParent) {
      // The child is not marked complete or auto-killed, because another loop or playing backwards
      // needs it again.
      c->completedInParent = true;
      Fire(c->onStepComplete);
      if (s.killed) return;
      if (c->killed) continue;
      Fire(c->onComplete);
      if (s.killed) return;
    } else if (!forward && after < e.span) {
      c->completedInParent = false;
    }
  }
}

// Goes from the last entry to the first, so that where several children write the same value, the
// start value of the first one remains.
void TweenManager::RewindChildrenSilently(SequenceCore& s) {
  for (size_t j = s.entries.size(); j-- > 0;) {
    TweenCore* c = Find(s.entries[j].child);
    if (!c) continue;
    if (c->started) RewindSilently(*c);
    c->completedInParent = false;
  }
  // -1 rather than 0, or callbacks at time 0 would be missed in the next loop.
  s.timeline = -1.0;
}

// Goto still writes the end values, but no callback fires. Children that never started are left as
// they are.
void TweenManager::FastForwardChildrenSilently(SequenceCore& s) {
  ++silent_;
  for (const auto& e : s.entries) {
    TweenCore* c = Find(e.child);
    if (!c || !c->started || !c->TargetsAlive()) continue;
    Goto(*c, e.span);
    c->completedInParent = true;
  }
  --silent_;
  s.timeline = s.duration;
}

void TweenManager::RewindSilently(TweenCore& t) {
  ++silent_;
  t.position = 0.0;
  t.loop = 0;
  if (t.IsSequence()) RewindChildrenSilently(static_cast<SequenceCore&>(t));
  else if (t.started && t.TargetsAlive()) SeekLoop(t, 0, 0.0, false, false);
  --silent_;
}

// ---------------------------------------------------------------------------------------------------
// Control

void TweenManager::CompleteNow(TweenCore& t) {
  if (t.complete || t.killed) return;
  if (!t.TargetsAlive()) {
    KillQuietly(t);
    return;
  }
  if (!t.started) {
    t.delayElapsed = t.delay;
    Start(t);
    if (t.killed || !t.TargetsAlive()) return;
  }
  if (t.loops < 0) {  // an endless tween completes at the end of the loop it is in
    t.loops = static_cast<int>(t.loop + 1);
  }
  t.backwards = false;
  // Goto passes through the loops still ahead: from loop 0 of 3 it fires onStepComplete twice, and
  // Finish adds the third.
  Goto(t, t.FullDuration());
  if (t.killed) return;
  Fire(t.onUpdate);
  if (t.killed) return;
  Finish(t);
}

void TweenManager::Kill(TweenHandle h, bool complete) {
  Busy busy(*this);
  TweenCore* t = Find(h);
  if (!t) return;
  if (complete && !t->parent) CompleteNow(*t);
  // Looked up again because completing may already have killed it through auto-kill or a callback.
  if (TweenCore* still = Find(h)) KillQuietly(*still);
}

int TweenManager::KillTweensOf(ObjectId target, bool complete) {
  // A null id would otherwise match the tweens that have no target.
  if (target.IsNull()) return 0;
  Busy busy(*this);
  int count = 0;
  const size_t n = slots_.size();  // tweens made by completion callbacks are left alone
  for (size_t i = 1; i < n; ++i) {
    TweenCore* t = slots_[i].tween.get();
    if (!t || t->killed || !(t->target == target)) continue;
    if (complete && !t->parent) CompleteNow(*t);
    KillQuietly(*t);
    ++count;
  }
  return count;
}

int TweenManager::KillAll(bool complete) {
  Busy busy(*this);
  int count = 0;
  const size_t n = slots_.size();
  for (size_t i = 1; i < n; ++i) {
    TweenCore* t = slots_[i].tween.get();
    // Children go with their sequence and are not counted.
    if (!t || t->killed || t->parent) continue;
    if (complete) CompleteNow(*t);
    KillQuietly(*t);
    ++count;
  }
  return count;
}

int TweenManager::CountTweensOf(ObjectId target) const noexcept {
  if (target.IsNull()) return 0;
  int count = 0;
  for (const Slot& slot : slots_)
    if (slot.tween && !slot.tween->killed && slot.tween->target == target) ++count;
  return count;
}

// This and the other playback calls below skip children, because the sequence's own state drives
// them.
void TweenManager::Pause(TweenHandle h) {
  if (TweenCore* t = Find(h); t && !t->parent) t->paused = true;
}

void TweenManager::Play(TweenHandle h) {
  if (TweenCore* t = Find(h); t && !t->parent) t->paused = false;
}

void TweenManager::PlayForward(TweenHandle h) {
  TweenCore* t = Find(h);
  if (!t || t->parent) return;
  t->backwards = false;
  t->paused = false;
}

void TweenManager::PlayBackwards(TweenHandle h) {
  TweenCore* t = Find(h);
  if (!t || t->parent) return;
  t->backwards = true;
  t->paused = false;
  t->complete = false;
}

void TweenManager::Restart(TweenHandle h) {
  Busy busy(*this);
  TweenCore* t = Find(h);
  if (!t || t->parent) return;
  if (!t->TargetsAlive()) {
    KillQuietly(*t);
    return;
  }
  // The start value read at first play is kept and onStart does not fire again, but the delay is
  // waited out anew.
  RewindSilently(*t);
  t->delayElapsed = 0.0f;
  t->complete = false;
  t->paused = false;
  t->backwards = false;
}

void TweenManager::Complete(TweenHandle h) {
  Busy busy(*this);
  TweenCore* t = Find(h);
  if (t && !t->parent) CompleteNow(*t);
}

// ---------------------------------------------------------------------------------------------------
// Sequences

SequenceCore* TweenManager::FindSequence(TweenHandle h, const char* what) const {
  TweenCore* t = Find(h);
  if (!t || !t->IsSequence()) {
    LogWarning("tween: %s on a sequence that is gone", what);
    return nullptr;
  }
  auto* s = static_cast<SequenceCore*>(t);
  if (s->started || s->delayElapsed > 0.0f || s->parent) {
    LogWarning("tween: %s on a sequence that is already playing or nested; ignored", what);
    return nullptr;
  }
  return s;
}

bool TweenManager::AddToSequence(TweenHandle sequence, TweenHandle child, Placement where, double atSeconds) {
  SequenceCore* s = FindSequence(sequence, "adding a tween");
  if (!s) return false;
  TweenCore* c = Find(child);
  if (!c) {
    LogWarning("tween: adding a tween that is gone to a sequence; ignored");
    return false;
  }
  if (c == s || c->parent || c->started || c->delayElapsed > 0.0f) {
    LogWarning("tween: a tween can join one sequence, before it plays; ignored");
    return false;
  }
  for (const TweenCore* p = s->parent; p; p = p->parent) {
    if (p == c) {
      LogWarning("tween: a sequence cannot contain itself; ignored");
      return false;
    }
  }
  if (c->loops < 0) {
    LogWarning("tween: endless loops inside a sequence play once");
    c->loops = 1;
  }
  // Append A of 0.5 seconds, join B of 0.4 with a delay of 0.2, then append C: A is placed at 0, B
  // at 0.2 and ends at 0.6, so C starts at 0.6.
  double start = 0.0;
  switch (where) {
    case Placement::Append: start = s->duration; break;
    case Placement::Join: start = s->lastInsertAt; break;
    case Placement::Insert: start = std::max(0.0, atSeconds); break;
  }
  s->lastInsertAt = start;
  SequenceCore::Entry e;
  e.at = start + std::max(0.0f, c->delay);  // the child's own delay becomes part of its place
  e.span = c->FullDuration();
  e.child = c->self;
  c->delay = 0.0f;
  c->parent = s;
  s->entries.push_back(std::move(e));
  s->duration = static_cast<float>(std::max<double>(s->duration, s->entries.back().at + s->entries.back().span));
  return true;
}

bool TweenManager::AddCallbackToSequence(TweenHandle sequence, std::function<void()> callback, bool append,
                                         double atSeconds) {
  SequenceCore* s = FindSequence(sequence, "adding a callback");
  if (!s) return false;
  SequenceCore::Entry e;
  // A negative or NaN time becomes 0, as std::max keeps its first argument when the comparison
  // fails.
  e.at = append ? static_cast<double>(s->duration) : std::max(0.0, atSeconds);
  e.callback = std::move(callback);
  s->duration = static_cast<float>(std::max<double>(s->duration, e.at));
  s->entries.push_back(std::move(e));
  return true;
}

bool TweenManager::AddIntervalToSequence(TweenHandle sequence, double seconds) {
  SequenceCore* s = FindSequence(sequence, "adding an interval");
  if (!s) return false;
  // Adds no entry, only empty time at the end that the next Append starts after.
  s->duration += static_cast<float>(std::max(0.0, seconds));
  return true;
}

}  // namespace platform
