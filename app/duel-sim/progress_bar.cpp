/*
 * Keeps one status line on stderr, going back to its start for each redraw and erasing what a
 * longer line left behind.
 */
#include "app/duel-sim/progress_bar.h"

#include <cstdio>

#include <sys/ioctl.h>
#include <unistd.h>

namespace duel_sim {

ProgressBar::ProgressBar() : enabled_(isatty(STDERR_FILENO) == 1) {}

int ProgressBar::Width() const {
  winsize w{};
  // One column stays free, because a line that wrapped could no longer be overwritten from its
  // start.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return w.ws_col - 1;
  return 79;
}

void ProgressBar::Draw(std::int64_t done, std::int64_t total, double elapsed) {
  if (!enabled_) return;
  const std::string line = FormatProgress(done, total, elapsed, Width());
  std::fprintf(stderr, "\r%s\x1b[K", line.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressBar::Clear() {
  if (!enabled_ || !drawn_) return;
  std::fprintf(stderr, "\r\x1b[K");
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace duel_sim
