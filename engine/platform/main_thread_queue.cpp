#include "engine/platform/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  items_.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
  std::unique_lock lock(mutex_);
  // Most frames find nothing; a deque allocates even when empty, so none is made then.
  if (items_.empty()) return 0;
  std::deque<std::function<void()>> batch;
  batch.swap(items_);
  lock.unlock();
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
