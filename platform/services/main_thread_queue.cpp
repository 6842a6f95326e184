#include "platform/services/main_thread_queue.h"

#include <algorithm>

namespace platform {

void MainThreadQueue::Post(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  ready_.push_back(std::move(task));
}

void MainThreadQueue::PostAfter(double realSeconds, Task task) {
  const auto due = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(realSeconds > 0.0 ? realSeconds : 0.0));
  std::lock_guard<std::mutex> lock(mutex_);
  timed_.push_back({due, std::move(task)});
}

size_t MainThreadQueue::Drain() {
  std::vector<Task> run;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    run.swap(ready_);
    if (!timed_.empty()) {
      const TimePoint now = std::chrono::steady_clock::now();
      // Keep the timers' posting order among those due together.
      auto firstLater = std::stable_partition(timed_.begin(), timed_.end(), [now](const Timed& t) { return t.due <= now; });
      for (auto it = timed_.begin(); it != firstLater; ++it) run.push_back(std::move(it->task));
      timed_.erase(timed_.begin(), firstLater);
    }
  }
  for (Task& t : run)
    if (t) t();
  return run.size();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_.size() + timed_.size();
}

}  // namespace platform
