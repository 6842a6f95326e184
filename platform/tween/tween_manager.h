#pragma once
// TweenManager: owns every tween of the engine and steps them. The frame loop calls Update once per
// physics step (tweens on the physics-step clock) and once per frame after the routines (tweens on the
// scaled or the unscaled clock). Tweens live in slots here and are named by TweenHandles (index +
// generation), so a finished or killed tween simply reads as gone. A tween whose target (or link)
// object has been removed stops quietly: no more values are written and no callback runs.
// Relies on platform/scene/object.h for target liveness. Never throws; main thread only.
// Game code reaches it through Engine::Current().tweens() and mostly uses platform/tween/tweens.h.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace platform {

enum class TweenUpdate { Normal, PhysicsStep };

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Steps the tweens that run on `kind`: scaled ones by scaledDt, unscaled ones by unscaledDt (seconds).
  // On TweenUpdate::PhysicsStep only physics-step tweens run, by scaledDt (the step length).
  void Update(TweenUpdate kind, float scaledDt, float unscaledDt);

  // Takes a new tween; it plays from the next update on (not during an update that is running now).
  TweenHandle Add(std::unique_ptr<detail::TweenCore> tween);
  // The live tween a handle names, or null once it is finished, killed or was never set.
  [[nodiscard]] detail::TweenCore* Find(TweenHandle h) const noexcept;
  [[nodiscard]] bool IsActive(TweenHandle h) const noexcept { return Find(h) != nullptr; }
  // Active, not paused and not complete (true while waiting out its delay). A tween inside a sequence
  // plays when its outermost sequence does.
  [[nodiscard]] bool IsPlaying(TweenHandle h) const noexcept;

  // Removes a tween (and, for a sequence, its children). With `complete` it first jumps to its end and
  // runs its completion callback. Without, no callback runs.
  void Kill(TweenHandle h, bool complete = false);
  // Kills every tween whose target is `target`, including ones inside sequences. Returns how many.
  int KillTweensOf(ObjectId target, bool complete = false);
  int KillAll(bool complete = false);
  [[nodiscard]] int CountTweensOf(ObjectId target) const noexcept;
  // Live tweens, sequences' children included.
  [[nodiscard]] size_t Count() const noexcept { return live_; }

  // Play control of top-level tweens (a tween inside a sequence follows its sequence).
  void Pause(TweenHandle h);
  void Play(TweenHandle h);         // resumes in the current direction
  void PlayForward(TweenHandle h);
  void PlayBackwards(TweenHandle h);  // back towards the start; pauses there and calls onRewind
  void Restart(TweenHandle h);      // back to the start values (delay included) and plays forwards
  void Complete(TweenHandle h);     // jumps to the end, calls onComplete (endless loops: end of this loop)

  // Building sequences (only before the sequence first plays; a child must not have played yet).
  enum class Placement {
    Append,  // after everything so far
    Join,    // at the same time as the tween added last
    Insert   // at a given time
  };
  bool AddToSequence(TweenHandle sequence, TweenHandle child, Placement where, double atSeconds = 0.0);
  // A callback at the end so far (append) or at atSeconds (insert).
  bool AddCallbackToSequence(TweenHandle sequence, std::function<void()> callback, bool append, double atSeconds);
  bool AddIntervalToSequence(TweenHandle sequence, double seconds);

 private:
  struct Slot {
    std::unique_ptr<detail::TweenCore> tween;
    uint32_t generation = 1;
  };
  class Busy;  // defers freeing of killed tweens until the outermost call returns

  detail::SequenceCore* FindSequence(TweenHandle h, const char* what) const;
  void Step(detail::TweenCore& t, float dt);
  void Start(detail::TweenCore& t);
  void Finish(detail::TweenCore& t);
  void CompleteNow(detail::TweenCore& t);
  void Goto(detail::TweenCore& t, double position);
  void SeekLoop(detail::TweenCore& t, long loop, double local, bool entering, bool forward);
  void MoveChildren(detail::SequenceCore& s, double from, double to);
  void RewindSilently(detail::TweenCore& t);
  void RewindChildrenSilently(detail::SequenceCore& s);
  void FastForwardChildrenSilently(detail::SequenceCore& s);
  void Fire(const std::function<void()>& callback);
  void KillQuietly(detail::TweenCore& t);
  void FlushFreed();

  std::vector<Slot> slots_;  // [0] stays empty: the null handle
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pendingFree_;
  size_t live_ = 0;
  uint64_t pass_ = 0;
  int depth_ = 0;
  int silent_ = 0;
};

}  // namespace platform
