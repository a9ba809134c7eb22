#pragma once
// "Now" for the player state store, as a world service so that tests (and tools) can set the
// date: world.Service<LocalClock>(). By default it reads the system's local time.
#include <functional>
#include <optional>

#include "sdk/storage/date_time.h"

namespace TessalySDKSlim {

class LocalClock {
 public:
  /// The current local date-time: the frozen one, else the source's, else the system's.
  DateTime Now() const;
  /// Replaces the source of the time; an empty one restores the system's local time.
  void SetSource(std::function<DateTime()> source);
  /// Stops the clock at `t` until Unfreeze.
  void Freeze(DateTime t) { frozen_ = t; }
  /// Moves the clock on by `seconds`, freezing it at the moved time.
  void Advance(double seconds) { frozen_ = Now().AddSeconds(seconds); }
  void Unfreeze() { frozen_.reset(); }

 private:
  std::optional<DateTime> frozen_;
  std::function<DateTime()> source_;
};

}  // namespace TessalySDKSlim
