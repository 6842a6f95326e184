/*
 * Keeps delayed work in a list ordered by nothing but its due times and runs it when the services'
 * time reaches them. Pump follows the clock, while RunNextEarly jumps ahead to the next due time;
 * both then call RunDue. That runs the work directly or passes it to one worker and waits for it.
 * One mutex guards the job list, the inbox, the time and the counters.
 */
#include "platform/services/service_scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/time/clock.h"

namespace platform {

ServiceScheduler::ServiceScheduler(const Clock& clock, Mode mode) : clock_(&clock), mode_(mode) {
  now_ = clock.unscaledTime();
}

ServiceScheduler::~ServiceScheduler() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep. Work already running is finished before the join returns.
    stopping_ = true;
    jobs_.clear();
    inbox_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ServiceScheduler::After(double realSeconds, Work work) {
  if (!work) return;
  if (!(realSeconds > 0.0)) realSeconds = 0.0;  // negative or not-a-number: as soon as possible
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return;
  jobs_.push_back({now_ + realSeconds, nextOrder_++, std::move(work)});
}

double ServiceScheduler::now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return now_;
}

size_t ServiceScheduler::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size() + inbox_.size() + busy_;
}

size_t ServiceScheduler::Pump() {
  double now = 0.0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    now = clock_->unscaledTime() + ahead_;
    // The services' time never runs backwards (a second engine's fresh clock, say).
    if (now < now_) now = now_;
    now_ = now;
  }
  return RunDue(now);
}

size_t ServiceScheduler::RunDue(double now) {
  std::vector<Job> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Due jobs leave the list before any of them runs, so work may call After; even a zero delay
    // then waits for a later pass. At time 2.0, jobs due at 1.0 and 2.0 leave and one due at 3.0
    // stays.
    auto later = std::stable_partition(jobs_.begin(), jobs_.end(), [now](const Job& j) { return j.due <= now; });
    due.assign(std::make_move_iterator(jobs_.begin()), std::make_move_iterator(later));
    jobs_.erase(jobs_.begin(), later);
  }
  if (due.empty()) return 0;
  std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  if (mode_ == Mode::MainThreadTimer) {
    for (Job& j : due) j.work();
    return due.size();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (stopping_) return 0;
  if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  for (Job& j : due) inbox_.push_back(std::move(j.work));
  busy_ += due.size();
  wake_.notify_one();
  // The frame waits for the answers that fell due in it: which frame sees them must not depend on how
  // quickly the worker got round to them.
  finished_.wait(lock, [this] { return busy_ == 0 || stopping_; });
  return due.size();
}

void ServiceScheduler::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !inbox_.empty(); });
    if (stopping_) return;
    Work work = std::move(inbox_.front());
    inbox_.pop_front();
    lock.unlock();
    work();  // may call After, which takes the lock
    // Destroys the captured state while unlocked and before the job counts as finished, so the
    // waiting frame resumes only after those destructors have run.
    work = nullptr;
    lock.lock();
    if (--busy_ == 0) finished_.notify_all();
  }
}

bool ServiceScheduler::RunNextEarly(double until) {
  double next = 0.0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (jobs_.empty()) return false;
    next = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return a.due < b.due; })->due;
    if (next > until) return false;
    if (next > now_) {
      // With the services' time at 3.0 and work due at 5.0, this adds 2.0; a Pump at clock time
      // 3.5 then reads 5.5.
      ahead_ += next - now_;
      now_ = next;
    }
  }
  RunDue(next);
  return true;
}

}  // namespace platform
