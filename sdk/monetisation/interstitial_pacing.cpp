/*
 * Picks the answer for one level end by testing the switches, level, count, cool-down, daily cap
 * and loading in turn, returning at the first failure. It keeps no state, so the counts and times
 * have to be kept up to date by the caller.
 */
#include "sdk/monetisation/interstitial_pacing.h"

namespace TessalySDKSlim {

std::string_view InterstitialDecisionName(eInterstitialDecision decision) {
  switch (decision) {
    case eInterstitialDecision::Show:
      return "Show";
    case eInterstitialDecision::AdsDisabled:
      return "AdsDisabled";
    case eInterstitialDecision::InterstitialDisabled:
      return "InterstitialDisabled";
    case eInterstitialDecision::BelowMinLevel:
      return "BelowMinLevel";
    case eInterstitialDecision::CounterNotReached:
      return "CounterNotReached";
    case eInterstitialDecision::CoolDown:
      return "CoolDown";
    case eInterstitialDecision::DailyCapReached:
      return "DailyCapReached";
    case eInterstitialDecision::NotLoaded:
      return "NotLoaded";
  }
  // Reached only by a value outside the listed enumerators, such as a cast integer.
  return "Unknown";
}

eInterstitialDecision InterstitialPacing::Decide(const InterstitialPacingInput& in) {
  if (!in.IsAdsEnabled) return eInterstitialDecision::AdsDisabled;
  if (!in.IsInterstitialEnabled) return eInterstitialDecision::InterstitialDisabled;
  if (in.Level < in.InterstitialMinLevel) return eInterstitialDecision::BelowMinLevel;
  const int every =
      in.IsLevelCompleted ? in.InterstitialLevelCompleteCounter : in.InterstitialLevelFailedCounter;
  const int seen = in.IsLevelCompleted ? in.CompletedSinceInterstitial : in.FailedSinceInterstitial;
  // The zero test must stay: with every = 0 and seen = 0, seen < every is false and the check
  // would pass. With every = 3, a count of 2 is refused and 3 passes.
  if (every <= 0 || seen < every) return eInterstitialDecision::CounterNotReached;
  if (in.InterstitialCoolDown > 0 && in.SecondsSinceInterstitial < in.InterstitialCoolDown)
    return eInterstitialDecision::CoolDown;
  if (in.MaxInterstitialsPerDay > 0 && in.InterstitialsViewedInDay >= in.MaxInterstitialsPerDay)
    return eInterstitialDecision::DailyCapReached;
  if (!in.IsInterstitialLoaded) return eInterstitialDecision::NotLoaded;
  return eInterstitialDecision::Show;
}

}  // namespace TessalySDKSlim
