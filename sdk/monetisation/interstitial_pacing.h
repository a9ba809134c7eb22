#pragma once
// When a finished level may be followed by an interstitial. The rule is a pure function of
// the remote switches and counters, the stored ad counters and the session's level counts, so
// it can be checked case by case; the ads manager gathers the inputs and acts on the answer.
//
// The checks, in order (the first that fails gives the answer):
//   1. IsAdsEnabled and IsInterstitialEnabled are on.
//   2. The level that just ended (reported, counted from 1) is at least InterstitialMinLevel.
//   3. The level-end counter of its kind (InterstitialLevelCompleteCounter for a completion,
//      InterstitialLevelFailedCounter for a loss) is at least 1, and this many level ends of
//      that kind at or above the minimum level have happened since the last interstitial (this
//      one included). A counter of 0 or less means that kind of level end never shows one.
//   4. At least InterstitialCoolDown seconds have passed since the last interstitial (0 or less:
//      no cool-down).
//   5. Fewer than the daily cap (a setting of the ads manager; 0 or less: none) have been seen
//      in the last day (TotalInterstitialViewedInDay).
//   6. An interstitial is loaded.
#include <string_view>

namespace TessalySDKSlim {

enum class eInterstitialDecision {
  Show,
  AdsDisabled,
  InterstitialDisabled,
  BelowMinLevel,
  CounterNotReached,
  CoolDown,
  DailyCapReached,
  NotLoaded,
};
/// The decision's name for log lines ("Show", "CoolDown", ...).
std::string_view InterstitialDecisionName(eInterstitialDecision decision);

struct InterstitialPacingInput {
  bool IsLevelCompleted = true;
  bool IsAdsEnabled = true;
  bool IsInterstitialEnabled = false;
  /// The level that just ended, counted from 1.
  int Level = 1;
  int InterstitialMinLevel = 0;
  int InterstitialLevelCompleteCounter = 0;
  int InterstitialLevelFailedCounter = 0;
  /// Completions / losses at or above the minimum level since the last interstitial, this
  /// level end included.
  int CompletedSinceInterstitial = 0;
  int FailedSinceInterstitial = 0;
  int InterstitialCoolDown = 0;
  /// Seconds since the last interstitial (the store's TimeFromLastInterstitial).
  int SecondsSinceInterstitial = 0;
  int MaxInterstitialsPerDay = 0;
  int InterstitialsViewedInDay = 0;
  bool IsInterstitialLoaded = false;
};

struct InterstitialPacing {
  /// The first check that fails, or Show.
  static eInterstitialDecision Decide(const InterstitialPacingInput& in);
};

}  // namespace TessalySDKSlim
