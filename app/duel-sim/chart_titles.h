#pragma once
// The chart's texts in words a designer reads at a glance: what was played (the title) and at
// which bet the expected value is counted. Header-only so that the tests compile exactly this
// code.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/duel-sim/sim_stats.h"
#include "game/automation/autoplay_plan.h"

namespace duel_sim {

/// "SkillShot mechanics, player taps at a random moment, minimum bet $100, 300 levels": the
/// mechanics, how the bot shoots, the bet it plays at (and when it leaves its winnings), the
/// levels played. An empty `mechanics` or a `minimumBet` of 0: not known (no level started).
inline std::string ChartTitle(const std::string& mechanics, const content::AutoplayPlan& play,
                              int minimumBet, std::int64_t levels) {
  std::string shoot;
  switch (play.shoot) {
    case content::AutoplayPlan::Shoot::Random:
      shoot = "player taps at a random moment";
      break;
    case content::AutoplayPlan::Shoot::Perfect:
      shoot = "player taps on a loaded spot";
      break;
    case content::AutoplayPlan::Shoot::Late:
      shoot = "player taps near the end of the timer";
      break;
    case content::AutoplayPlan::Shoot::Never:
      shoot = "player lets the timer shoot";
      break;
  }
  std::string bet = play.bet > 0 ? "bet raised to $" + std::to_string(play.bet) : "minimum bet";
  if (play.bet == 0 && minimumBet > 0) bet += " $" + std::to_string(minimumBet);
  std::string title = (mechanics.empty() ? "" : mechanics + " mechanics, ") + shoot + ", " + bet;
  if (!play.claim) title += ", winnings not claimed";
  return title + ", " + std::to_string(levels) + " levels";
}

/// The expected-value panel's heading. Its figures are money at the bet played, so it names
/// that bet: one amount when every table played at the same mean bet, else their range.
inline std::string EvHeading(const std::vector<GroupStats>& groups) {
  double low = 0, high = 0;
  bool any = false;
  for (const GroupStats& g : groups) {
    if (g.levels == 0) continue;
    low = any ? std::min(low, g.MeanBet()) : g.MeanBet();
    high = any ? std::max(high, g.MeanBet()) : g.MeanBet();
    any = true;
  }
  if (!any) return "Expected value per level, $ (95% CI)";
  auto money = [](double v) {
    char buffer[32];
    const bool whole = std::abs(v - std::round(v)) < 1e-9;
    std::snprintf(buffer, sizeof buffer, whole ? "$%.0f" : "$%.2f", v);
    return std::string(buffer);
  };
  if (high - low < 1e-9) return "Expected value per level at a bet of " + money(low) + " (95% CI)";
  return "EV per level at mean bets " + money(low) + " to " + money(high) + " (95% CI)";
}

}  // namespace duel_sim
