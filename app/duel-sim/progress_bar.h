#pragma once
// The progress line of a run on the terminal: a bar, levels done of the total, levels per
// second and the time left. Drawn on stderr, and only when stderr is a terminal, so that
// redirected output and logs stay clean. The line's text is built inline so the tests compile it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace duel_sim {

/// "1h02m", "3m05s", "42s".
inline std::string FormatDuration(double seconds) {
  const long s = std::lround(std::max(0.0, seconds));
  char buffer[32];
  if (s >= 3600)
    std::snprintf(buffer, sizeof buffer, "%ldh%02ldm", s / 3600, (s / 60) % 60);
  else if (s >= 60)
    std::snprintf(buffer, sizeof buffer, "%ldm%02lds", s / 60, s % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%lds", s);
  return buffer;
}

/// The line for `done` of `total` levels after `elapsed` seconds, at most `width` columns.
inline std::string FormatProgress(std::int64_t done, std::int64_t total, double elapsed,
                                  int width) {
  const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
  char tail[128];
  if (rate > 0) {
    const double left = static_cast<double>(std::max<std::int64_t>(0, total - done)) / rate;
    std::snprintf(tail, sizeof tail, " %lld/%lld levels  %.1f levels/s  %s left",
                  static_cast<long long>(done), static_cast<long long>(total), rate,
                  FormatDuration(left).c_str());
  } else {
    std::snprintf(tail, sizeof tail, " %lld/%lld levels  starting", static_cast<long long>(done),
                  static_cast<long long>(total));
  }
  std::string line;
  const int bar = std::min(40, width - static_cast<int>(std::string_view(tail).size()) - 2);
  if (bar >= 5) {
    const double fraction =
        total > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0)
                  : 0.0;
    const int filled = static_cast<int>(fraction * bar);
    line += '[';
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(bar - filled), '.');
    line += ']';
  }
  line += tail;
  if (static_cast<int>(line.size()) > width) line.resize(static_cast<std::size_t>(width));
  return line;
}

/// Set once by the run when its work is done; whoever waits for it wakes at once, so the
/// program ends with its work rather than at the next redraw of the progress line.
class DoneSignal {
 public:
  /// Marks the work done and wakes the waiter.
  void Set() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
  }
  /// True once set; otherwise waits up to `timeout` for it.
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return done_; });
  }
  /// Waits until set.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
};

/// Waits for `done`, calling `redraw` every `interval` meanwhile when `drawing` (a progress
/// line on a terminal); with nothing to draw it only waits. Returns as soon as `done` is set.
template <typename Redraw>
void WaitWithProgress(DoneSignal& done, bool drawing, std::chrono::milliseconds interval,
                      Redraw&& redraw) {
  if (!drawing) {
    done.Wait();
    return;
  }
  while (!done.WaitFor(interval)) redraw();
}

class ProgressBar {
 public:
  /// On only when stderr is a terminal.
  ProgressBar();
  bool enabled() const { return enabled_; }
  /// Redraws the line in place.
  void Draw(std::int64_t done, std::int64_t total, double elapsed);
  /// Clears the line (the report follows on a clean screen).
  void Clear();

 private:
  int Width() const;
  bool enabled_ = false;
  bool drawn_ = false;
};

}  // namespace duel_sim
