/*
 * Gathers tasks under a mutex and runs them in batches on the draining thread.
 */
#include "platform/services/main_thread_queue.h"

namespace platform {

void MainThreadQueue::Post(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  ready_.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
  std::vector<Task> run;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the batch out lets tasks run unlocked, so a task may itself call Post.
    run.swap(ready_);
  }
  for (Task& t : run)
    if (t) t();
  return run.size();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_.size();
}

}  // namespace platform
