#pragma once
// Owns every running routine and resumes each at its point of the frame:
//   ResumePhysicsStep  after each physics step (WaitForFixedUpdate)
//   ResumeUpdate       after the update callbacks (next frame, seconds, conditions, other routines)
//   ResumeEndOfFrame   at the end of the frame (WaitForEndOfFrame)
// Routines are grouped by owner (an opaque pointer: the behaviour) so that all of an owner's routines
// stop together. Stopping the routine that is running right now is safe: it is destroyed as soon as
// it suspends, and never resumed again. The scheduler owns the pool its routines' frames come from;
// it outlives every routine the scheduler destroys.
#include <cstdint>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/routine.h"
#include "platform/time/routine_frames.h"

namespace platform {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. Returns a null handle if it finished right away.
  RoutineHandle Start(const void* owner, Routine routine, const Clock& clock);
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  // Destroys every routine (shutdown).
  void Clear();
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const noexcept;
  [[nodiscard]] size_t RunningCount() const noexcept { return live_; }
  [[nodiscard]] size_t RunningCount(const void* owner) const noexcept;

  void ResumePhysicsStep(const Clock& clock);
  void ResumeUpdate(const Clock& clock);
  void ResumeEndOfFrame(const Clock& clock);

 private:
  struct Entry {
    Routine::Handle handle{};
    const void* owner = nullptr;
    uint32_t generation = 1;
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    double deadline = 0.0;        // scaled or real seconds, by kind
    uint64_t readyFrame = 0;      // NextFrame: resume at the routine point of this frame or later
    bool running = false;         // being resumed right now
    bool stopRequested = false;   // stopped while running: destroy when it suspends
    uint64_t startPass = 0;       // the resume pass it was started in (not resumed by that pass)
    bool counted = false;         // its wait is counted in physicsWaiters_ / endOfFrameWaiters_
  };
  void Resume(uint32_t slot, const Clock& clock);
  void TakeWait(uint32_t slot, const Clock& clock);
  void Finish(uint32_t slot);
  void Uncount(Entry& e) noexcept;
  bool Due(const Entry& e, const Clock& clock) const;
  template <class Pred>
  void ResumeWhere(const Clock& clock, Pred pred);
  void Compact();

  // Live routines by owner, in one open-addressed table (linear probing, removal by shifting back), so
  // that an owner's first routine allocates nothing and StopAll of an owner without any (most
  // removals) costs one probe. An owner is listed only while it has live routines.
  class OwnerCounts {
   public:
    [[nodiscard]] bool Has(const void* owner) const noexcept;
    void Add(const void* owner);
    void Remove(const void* owner) noexcept;  // one fewer; unlisted at zero

   private:
    struct Slot {
      const void* owner = nullptr;
      uint32_t count = 0;  // 0: a free slot
    };
    [[nodiscard]] size_t Home(const void* owner) const noexcept;
    [[nodiscard]] size_t IndexOf(const void* owner) const noexcept;  // slots_.size() when not listed
    void Grow();
    std::vector<Slot> slots_;  // empty, or a power of two at most 3/4 full
    size_t used_ = 0;
  };

  RoutineFramePool framePool_;     // first: destroyed after every frame below was given back
  std::vector<Entry> entries_;     // slot 0 unused
  std::vector<uint32_t> free_;     // slots ready for reuse (no longer listed in order_)
  std::vector<uint32_t> retired_;  // finished slots still listed in order_: reused only after Compact,
                                   // so that a slot is never listed twice and never resumed twice a pass
  std::vector<uint32_t> order_;    // live slots in start order (finished ones skipped, then compacted)
  std::vector<std::function<bool()>> conditions_;  // by slot, only for Condition waits
  OwnerCounts perOwner_;
  size_t live_ = 0;
  size_t physicsWaiters_ = 0;     // routines waiting for a physics step: their pass is skipped at 0
  size_t endOfFrameWaiters_ = 0;  // routines waiting for the end of the frame: likewise
  uint64_t pass_ = 0;  // rises at each resume pass
  int stopping_ = 0;   // inside StopAll's or Clear's walk: no tidying meanwhile
  bool inPass_ = false;
};

}  // namespace platform
