/*
 * Answers with a local time that can be replaced; a new source stays hidden while the clock is
 * frozen.
 */
#include "sdk/storage/local_clock.h"

namespace TessalySDKSlim {

DateTime LocalClock::Now() const {
  if (frozen_) return *frozen_;
  if (source_) return source_();
  return DateTime::LocalNow();
}

void LocalClock::SetSource(std::function<DateTime()> source) {
  source_ = std::move(source);
}

}  // namespace TessalySDKSlim
