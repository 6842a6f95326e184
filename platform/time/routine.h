#pragma once
// Routines: timed sequences written as C++20 coroutines returning Routine, started on a behaviour and
// resumed by the frame loop at one fixed point of the frame for each kind of wait:
//   co_await WaitForSeconds{2.0f};          scaled seconds (frozen while the time scale is 0)
//   co_await WaitForSecondsRealtime{0.5f};  real seconds (runs through pause and slow motion)
//   co_await NextFrame{};                   the next frame's routine point
//   co_await WaitForEndOfFrame{};           the end of this frame
//   co_await WaitForFixedUpdate{};          after the next physics step
//   co_await WaitUntil{[this]{ return ready; }};
//   co_await otherHandle;                   until another routine has finished
// A routine belongs to its behaviour and never outlives it: stopping destroys the coroutine frame
// (running destructors of its locals) and it is never resumed again. Write routines as member
// functions; lambda captures would dangle. Coroutine frames come from the scheduler's frame pool
// (routine_frames.h), so starting a routine in a steady game allocates nothing.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/coroutine.h"
#include "platform/time/routine_frames.h"

namespace platform {

struct RoutineWait {
  enum class Kind : uint8_t { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, PhysicsStep, Condition, Routine };
  Kind kind = Kind::NextFrame;
  float seconds = 0.0f;
  std::function<bool()> condition;
  uint32_t otherSlot = 0, otherGeneration = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() noexcept { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
    // The compiler gives the frame's size back with the frame: that size names its pool class.
    static void* operator new(std::size_t bytes) { return RoutineFramePool::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { RoutineFramePool::Release(frame, bytes); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(h_); }
  // Gives the coroutine frame to the scheduler.
  [[nodiscard]] Handle Release() noexcept { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) noexcept : h_(h) {}
  Handle h_{};
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForSeconds : detail::WaitAwaiter {
  explicit WaitForSeconds(float scaledSeconds) : WaitAwaiter{{RoutineWait::Kind::ScaledSeconds, scaledSeconds, {}}} {}
};
struct WaitForSecondsRealtime : detail::WaitAwaiter {
  explicit WaitForSecondsRealtime(float realSeconds) : WaitAwaiter{{RoutineWait::Kind::RealSeconds, realSeconds, {}}} {}
};
struct NextFrame : detail::WaitAwaiter {
  NextFrame() : WaitAwaiter{{RoutineWait::Kind::NextFrame, 0.0f, {}}} {}
};
struct WaitForEndOfFrame : detail::WaitAwaiter {
  WaitForEndOfFrame() : WaitAwaiter{{RoutineWait::Kind::EndOfFrame, 0.0f, {}}} {}
};
struct WaitForFixedUpdate : detail::WaitAwaiter {
  WaitForFixedUpdate() : WaitAwaiter{{RoutineWait::Kind::PhysicsStep, 0.0f, {}}} {}
};
struct WaitUntil : detail::WaitAwaiter {
  explicit WaitUntil(std::function<bool()> condition)
      : WaitAwaiter{{RoutineWait::Kind::Condition, 0.0f, std::move(condition)}} {}
};

// Names a started routine. Awaiting it waits until it has finished or was stopped.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  [[nodiscard]] bool IsNull() const noexcept { return slot == 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;

  [[nodiscard]] bool await_ready() const noexcept { return slot == 0; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0.0f, {}, slot, generation};
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
