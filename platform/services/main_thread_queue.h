#pragma once
// MainThreadQueue: where the platform services' background work hands its results to the game. Any
// thread may Post a task; the frame loop calls Drain once per frame on the main thread, before game code
// runs, and the tasks run there in the order they were posted. PostAfter is the single-threaded form
// (a main-thread timer on real time) that the web build uses where worker threads are not available.
// Relies on: <mutex>, <chrono> (steady clock for timers). Never: runs a task on the posting thread, or
// runs a task posted during a Drain in that same Drain (it waits for the next one).
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Any thread.
  void Post(Task task);
  // Any thread: the task becomes due `realSeconds` of wall-clock time from now.
  void PostAfter(double realSeconds, Task task);

  // Main thread: runs the tasks posted before this call and the timed tasks that are due. Returns how
  // many ran.
  size_t Drain();
  // Tasks waiting (due or not).
  [[nodiscard]] size_t pending() const;

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct Timed {
    TimePoint due;
    Task task;
  };
  mutable std::mutex mutex_;
  std::vector<Task> ready_;
  std::vector<Timed> timed_;
};

}  // namespace platform
