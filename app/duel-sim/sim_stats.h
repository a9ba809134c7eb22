#pragma once
// The simulator's statistics: one record per finished level, and the totals of a group of
// levels (one table size under one mechanics) with the figures the report prints. Everything
// is summed in integers or in a fixed order, so the same records give the same figures to the
// last digit. Header-only so that the tests compile exactly this code.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace duel_sim {

/// One level, from its load to the win or the loss.
struct LevelResult {
  int table = 0;        // seats, counting the player
  bool won = false;     // else lost
  int rounds = 0;       // rounds played; every round before the last was a draw
  int bet = 0;          // the bet the level was played at
  int moneyChange = 0;  // the stored money after the verdict minus before the first round
  double seconds = 0;   // simulated seconds from the level's load to the verdict
};

/// A share with its 95 % confidence interval (Wilson score interval: sound near 0 and 1 and
/// for small counts, where the normal approximation leaves [0, 1]).
struct Share {
  double value = 0, low = 0, high = 0;
};

inline constexpr double kZ95 = 1.959963984540054;

/// `hits` out of `n`; all zero for n = 0.
inline Share WilsonShare(std::int64_t hits, std::int64_t n) {
  if (n <= 0) return {};
  const double nn = static_cast<double>(n);
  const double p = static_cast<double>(hits) / nn;
  const double z2 = kZ95 * kZ95;
  const double centre = (p + z2 / (2 * nn)) / (1 + z2 / nn);
  const double half = kZ95 * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / (1 + z2 / nn);
  // At 0 and n hits the bound is the share itself; rounding must not leave it outside.
  return {p, std::clamp(centre - half, 0.0, p), std::clamp(centre + half, p, 1.0)};
}

/// A mean with its 95 % confidence interval (normal approximation; the interval is the mean
/// alone for fewer than two samples).
struct Mean {
  double value = 0, low = 0, high = 0;
};

/// From the count, the sum and the sum of squares of integer samples.
inline Mean MeanOf(std::int64_t n, std::int64_t sum, std::int64_t sumSquares) {
  if (n <= 0) return {};
  const double nn = static_cast<double>(n);
  const double mean = static_cast<double>(sum) / nn;
  if (n < 2) return {mean, mean, mean};
  // Sample variance from the integer sums, computed as (n*sumSq - sum^2) / (n(n-1)) in doubles
  // only at the end, so it cannot go negative from rounding of a running mean.
  const double s = static_cast<double>(sum), q = static_cast<double>(sumSquares);
  const double variance = std::max(0.0, (nn * q - s * s) / (nn * (nn - 1)));
  const double half = kZ95 * std::sqrt(variance / nn);
  return {mean, mean - half, mean + half};
}

/// The totals of one group of levels.
struct GroupStats {
  int table = 0;
  std::string mechanics;
  std::int64_t levels = 0, wins = 0, losses = 0;
  std::int64_t rounds = 0;
  std::int64_t money = 0, moneySquares = 0;
  std::int64_t bets = 0;
  double seconds = 0;
  /// roundsHistogram[k - 1]: levels that ended in round k.
  std::vector<std::int64_t> roundsHistogram;

  void Add(const LevelResult& r) {
    ++levels;
    (r.won ? wins : losses) += 1;
    rounds += r.rounds;
    money += r.moneyChange;
    moneySquares += static_cast<std::int64_t>(r.moneyChange) * r.moneyChange;
    bets += r.bet;
    seconds += r.seconds;
    const std::size_t k = static_cast<std::size_t>(std::max(1, r.rounds));
    if (roundsHistogram.size() < k) roundsHistogram.resize(k, 0);
    roundsHistogram[k - 1] += 1;
  }

  Share WinShare() const { return WilsonShare(wins, levels); }
  Share LossShare() const { return WilsonShare(losses, levels); }
  double MeanRounds() const { return Ratio(rounds); }
  /// Every round but the last of a level is a draw.
  double DrawsPerLevel() const { return Ratio(rounds - levels); }
  /// The player's mean money change per level: the expected value of a bet.
  Mean ExpectedValue() const { return MeanOf(levels, money, moneySquares); }
  double MeanBet() const { return Ratio(bets); }
  /// The expected value per unit of stake (-0.1: a tenth of the bet lost per level on average).
  double ReturnOnBet() const {
    return bets > 0 ? static_cast<double>(money) / static_cast<double>(bets) : 0.0;
  }
  double SecondsPerLevel() const { return levels > 0 ? seconds / static_cast<double>(levels) : 0; }
  /// The win share at which a bet neither wins nor loses on average: 1 / table.
  double FairWinShare() const { return table > 0 ? 1.0 / table : 0.0; }
  /// Share of levels that ended in round k (1-based).
  double RoundShare(std::size_t k) const {
    return k >= 1 && k <= roundsHistogram.size() ? Ratio(roundsHistogram[k - 1]) : 0.0;
  }

 private:
  double Ratio(std::int64_t x) const {
    return levels > 0 ? static_cast<double>(x) / static_cast<double>(levels) : 0.0;
  }
};

/// Groups the results by table size (ascending) under one mechanics' name, adding them in
/// the order given.
inline std::vector<GroupStats> GroupByTable(const std::vector<LevelResult>& results,
                                            const std::string& mechanics) {
  std::map<int, GroupStats> groups;
  for (const LevelResult& r : results) {
    GroupStats& g = groups[r.table];
    g.table = r.table;
    g.mechanics = mechanics;
    g.Add(r);
  }
  std::vector<GroupStats> out;
  for (auto& [table, g] : groups) out.push_back(std::move(g));
  return out;
}

}  // namespace duel_sim
