#pragma once
// Background work (HTTP, service clients, file writers) delivers its completions here; the
// world runs them on the main thread at the start of a frame. Workers hold the queue by
// shared_ptr so a completion arriving after the world is gone is dropped, never run.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

class MainThreadQueue {
 public:
  /// Thread-safe: queues `fn` to run on the main thread.
  void Post(std::function<void()> fn);
  /// Main thread: runs everything queued so far; returns how many ran.
  int Drain();
  /// Number of completions still waiting.
  std::size_t Pending() const;
  /// After Close, Post drops its work.
  void Close();

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> items_;
  bool closed_ = false;
};

}  // namespace engine
