#pragma once
// MainThreadQueue: where the platform services' background work hands its results to the game. Any
// thread may Post a task; the frame loop calls Drain once per frame on the main thread, before game code
// runs, and the tasks run there in the order they were posted. Delays are not the queue's business: the
// services ask their ServiceScheduler to answer later, and the answer is posted here.
// Relies on: <mutex>. Never: runs a task on the posting thread, or
// runs a task posted during a Drain in that same Drain (it waits for the next one).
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

  // Main thread: runs the tasks posted before this call. Returns how many ran.
  size_t Drain();
  // Tasks waiting.
  [[nodiscard]] size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> ready_;
};

}  // namespace platform
