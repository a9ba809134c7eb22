#pragma once
// Stand-in for the analytics manager until the analytics fan-out lands: a registered manager
// whose level operations report nothing, so the lifecycle's calls are already in place.
#include "src/framework/singleton.h"

namespace TessalySDKSlim {

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.AnalyticsManager";

  /// A level was loaded.
  virtual void LevelLoaded() {}
  /// A level (or a further round of it) started.
  virtual void LevelStarted() {}
  /// The level was completed.
  virtual void LevelCompleted() {}
  /// The level was lost without continue.
  virtual void LevelFailed() {}
  /// The level was continued after a loss.
  virtual void LevelContinued() {}
};

}  // namespace TessalySDKSlim
