#pragma once
// Where routines' coroutine frames live. A deer that reaches a waypoint starts a short routine; with a
// herd of a thousand that is a frame allocated and freed nearly every game frame. A RoutineFramePool
// keeps released frames on a free list per size class (multiples of kGrain bytes up to kLargest) and
// hands them to the next routine of that class, so a steady game allocates nothing for its routines.
//
// The pool belongs to the routine scheduler (one per scene manager). The most recently made pool that
// still lives on this thread is the one frames are taken from and given back to; with none, frames come
// from the heap and go back to it. Every frame is an ordinary heap block of its class's full size, so a
// frame taken from one pool may be given back to another or to the heap when its pool is gone. Frames
// larger than kLargest always come from the heap.
//
// Under the address sanitizer a frame on a free list is poisoned: a routine touched after its frame
// was released is reported (as a use after poison), and free frames are handed out oldest first, so a
// released frame is not reused at once.
//
// Main thread only, like the scheduler itself.
#include <array>
#include <cstddef>

namespace platform {

class RoutineFramePool {
 public:
  static constexpr size_t kGrain = 64;      // bytes: size classes are multiples of this
  static constexpr size_t kLargest = 2048;  // bytes: larger frames are not pooled
  static constexpr size_t kMaxFreePerClass = 4096;  // free frames kept per class; more go to the heap

  RoutineFramePool() noexcept;
  ~RoutineFramePool();
  RoutineFramePool(const RoutineFramePool&) = delete;
  RoutineFramePool& operator=(const RoutineFramePool&) = delete;

  // A frame of at least `bytes`, from the current pool or the heap. Throws std::bad_alloc as new does.
  [[nodiscard]] static void* Allocate(size_t bytes);
  // Gives back a frame that Allocate returned for the same `bytes`.
  static void Release(void* frame, size_t bytes) noexcept;
  // The pool frames are taken from on this thread now, or null.
  [[nodiscard]] static RoutineFramePool* Current() noexcept;

  // Diagnostics (tests, benchmarks): frames waiting on this pool's free lists, and frames this pool
  // had to take from the heap because its list of that class was empty.
  [[nodiscard]] size_t freeFrames() const noexcept;
  [[nodiscard]] size_t heapAllocations() const noexcept { return heapAllocations_; }

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  struct FreeList {
    FreeFrame* head = nullptr;
    FreeFrame* tail = nullptr;  // kept only for the sanitized build's oldest-first order
    size_t count = 0;
  };
  static constexpr size_t kClasses = kLargest / kGrain;

  void* Take(size_t cls);
  bool Keep(void* frame, size_t cls) noexcept;

  std::array<FreeList, kClasses> lists_{};
  size_t heapAllocations_ = 0;
  RoutineFramePool* older_ = nullptr;  // the live pools of this thread, newest first
  RoutineFramePool* newer_ = nullptr;
};

}  // namespace platform
