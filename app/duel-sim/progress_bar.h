#pragma once
// The progress line of a run on the terminal: a bar, levels done of the total, levels per
// second and the time left. Drawn on stderr, and only when stderr is a terminal, so that
// redirected output and logs stay clean. The line's text is built inline so the tests compile it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
