/*
 * Collects closures from other threads and runs them in posting order on the thread calling Drain.
 */
#include "engine/platform/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  items_.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping lets callbacks run unlocked, so one may call Post; that work waits for the next
    // Drain.
    batch.swap(items_);
  }
  int n = 0;
  for (auto& fn : batch) {
    fn();
    ++n;
  }
  return n;
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

void MainThreadQueue::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  items_.clear();
}

}  // namespace engine
