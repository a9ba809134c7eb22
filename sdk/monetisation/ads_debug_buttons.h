#pragma once
// The hidden panel of ad test buttons. A tester unlocks it by tapping its hidden tap target
// (ShowTestSuite) repeatedly while the remote IsTestSuiteEnabled is on (always in the editor);
// the panel's buttons then load, show and fail ads on purpose.
#include "engine/core/component.h"

namespace TessalySDKSlim {

class AdsDebugButtons : public engine::Component {
 public:
  /// Taps still needed to show the panel.
  int ClickCounter = 5;
  /// What ClickCounter starts over from; -1 until it is taken from ClickCounter.
  int ClickCounterDefault = -1;

  /// Outside the editor hides the panel; ClickCounter := ClickCounterDefault.
  void OnCreate() override;

  /// The tap target: shows the panel on the counted tap and reports "TestSuite"; refused with a
  /// warning while the remote switch is off (outside the editor).
  void ShowTestSuite();
  /// Hides the panel again (its own close button).
  void HideTestSuite();

  void TestShowBanner();
  /// The banner's next load fails, then it is asked for.
  void TestFailBanner();
  void TestHideBanner();
  void TestDestroyBanner();
  void TestLoadInterstitial();
  void TestShowInterstitial();
  /// The interstitial's next load or show fails, then it is asked for.
  void TestFailInterstitial();
  void TestShowRewardVideo();
  /// The rewarded video's next load or show fails, then it is asked for.
  void TestFailShowRewardVideo();
};

}  // namespace TessalySDKSlim
