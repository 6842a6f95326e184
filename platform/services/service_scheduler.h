#pragma once
// ServiceScheduler: the one way a service stand-in (analytics, advertising networks) answers later.
// A delay is measured on the engine's real-time clock (Clock::unscaledTime), so in a headless run, whose
// frames each take the fixed frame time, an answer always lands on the same frame, however fast the
// machine is. When a delay is over, the service's work runs in one of two ways:
//   WorkerThread     on the scheduler's single worker thread, as a phone SDK calls back on its own thread
//                    (desktop). The work hands what the game must see to the MainThreadQueue (or sets an
//                    atomic flag the game reads each frame); the frame waits until the worker has done
//                    the work that fell due, so the hand-over is real and the frame it lands on is fixed.
//   MainThreadTimer  on the main thread, inside Pump (the web build, which has no threads).
// Either way the same work runs in the same frame, in the same order.
// Relies on: the frame Clock (read on the main thread in Pump only), <thread>. Never: runs work before
// its delay is over on the clock, runs two pieces of work at once, or outlives its worker (joined at
// destruction; work not yet due is dropped then).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Clock;

class ServiceScheduler {
 public:
  using Work = std::function<void()>;
  enum class Mode { WorkerThread, MainThreadTimer };
#if defined(__EMSCRIPTEN__)
  static constexpr Mode kDefaultMode = Mode::MainThreadTimer;
#else
  static constexpr Mode kDefaultMode = Mode::WorkerThread;
#endif

  explicit ServiceScheduler(const Clock& clock, Mode mode = kDefaultMode);
  ~ServiceScheduler();
  ServiceScheduler(const ServiceScheduler&) = delete;
  ServiceScheduler& operator=(const ServiceScheduler&) = delete;

  [[nodiscard]] Mode mode() const noexcept { return mode_; }

  // Any thread (main-thread code and the services' own work). `work` runs once `realSeconds` have passed
  // on the services' time after the frame this is called in (a delay of 0 runs at the next Pump).
  void After(double realSeconds, Work work);

  // Main thread, once per frame after the clock has moved: runs the work that is due, in order of due
  // time (then of asking), and returns when all of it has finished. Returns how many ran.
  size_t Pump();

  // Main thread, outside frames (a loading wait before the first frame): moves the services' time on to
  // the earliest work waiting, when that is due no later than `until` (services' time), and runs it with
  // whatever is due with it. The services' time then stays that far ahead of the clock, so later delays
  // keep their length. False when nothing waits until then.
  bool RunNextEarly(double until);

  // The services' time now: the clock's real time at the last Pump plus what RunNextEarly added.
  [[nodiscard]] double now() const;
  // Work asked for and not yet run.
  [[nodiscard]] size_t pending() const;

 private:
  struct Job {
    double due;
    uint64_t order;
    Work work;
  };
  size_t RunDue(double now);
  void WorkerLoop();

  const Clock* clock_;
  const Mode mode_;

  mutable std::mutex mutex_;
  std::vector<Job> jobs_;   // waiting for their time
  uint64_t nextOrder_ = 0;
  double now_ = 0.0;        // services' time, set in Pump
  double ahead_ = 0.0;      // how far RunNextEarly moved the services' time past the clock

  // Worker hand-off (WorkerThread mode only).
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<Work> inbox_;
  size_t busy_ = 0;         // handed to the worker and not finished
  bool stopping_ = false;
  std::thread worker_;      // started on first use
};

}  // namespace platform
