#pragma once
// How a run is cut into work units: the levels are shared evenly by the table sizes, and each
// table's share is cut into units of at most a few hundred levels, each played by one fresh
// world with its own seed. The plan depends only on the levels, the tables and the seed, so a
// run's figures do not depend on which thread played which unit. Header-only so that the tests
// compile exactly this code.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "game/automation/autoplay_plan.h"

namespace duel_sim {

/// One unit of work: a fresh world playing `levels` levels at `table`.
struct WorkUnit {
  int table = 0;
  int levels = 0;
  std::uint64_t seed = 0;
};

/// The most levels one run may be asked for (the command line's and a part's bound alike).
inline constexpr std::int64_t kMaxLevels = 100'000'000;
/// The most slices a run may be cut into, and the most threads one slice may use.
inline constexpr int kMaxShards = 100'000;
inline constexpr int kMaxThreads = 1024;

// Units are at most this long: long enough that a world's start-up is a small part of its
// time, short enough that the last units do not leave most threads idle.
inline constexpr std::int64_t kMaxUnitLevels = 250;
// Runs get this many units per table while they are short enough: with 14 threads, a run of
// 3,000 levels then ends with most threads busy to the last (each thread plays about 14 units,
// so the ones left at the end are a small part of its time).
inline constexpr std::int64_t kMinUnitsPerTable = 64;
inline constexpr std::int64_t kMinUnitLevels = 5;

/// A 64-bit mixer (SplitMix64's finaliser) for deriving seeds.
inline std::uint64_t SplitMix64(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

/// The table sizes a run plays: the bot's table, or 2, 3 and 4.
inline std::vector<int> TablesOf(const content::AutoplayPlan& play) {
  if (play.table >= 2 && play.table <= 4) return {play.table};
  return {2, 3, 4};
}

/// The units of a run of `levels` levels over `tables`, table by table; the first tables take
/// the remainder of an uneven split, one level each, and so do the first units of a table.
inline std::vector<WorkUnit> PlanUnits(std::int64_t levels, const std::vector<int>& tables,
                                       std::uint64_t seed) {
  std::vector<WorkUnit> units;
  if (levels <= 0 || tables.empty()) return units;
  const auto tableCount = static_cast<std::int64_t>(tables.size());
  for (std::int64_t t = 0; t < tableCount; ++t) {
    const std::int64_t share = levels / tableCount + (t < levels % tableCount ? 1 : 0);
    if (share == 0) continue;
    const std::int64_t size = std::clamp<std::int64_t>(
        (share + kMinUnitsPerTable - 1) / kMinUnitsPerTable, kMinUnitLevels, kMaxUnitLevels);
    const std::int64_t count = (share + size - 1) / size;
    const int table = tables[static_cast<std::size_t>(t)];
    for (std::int64_t k = 0; k < count; ++k) {
      const std::int64_t n = share / count + (k < share % count ? 1 : 0);
      const std::uint64_t unitSeed =
          SplitMix64(seed ^ SplitMix64((static_cast<std::uint64_t>(table) << 32) ^
                                       static_cast<std::uint64_t>(k)));
      units.push_back({table, static_cast<int>(n), unitSeed});
    }
  }
  return units;
}

/// The work a unit is expected to take, for ordering only: levels times seats (a table of
/// four plays longer than one of two).
inline std::int64_t ExpectedWork(const WorkUnit& unit) {
  return static_cast<std::int64_t>(unit.levels) * unit.table;
}

/// The order in which threads take `units`: the longest expected first, so that the last
/// units handed out are short and the threads finish close together. Ties keep the plan's
/// order. Only the timing depends on it: results are put together in the plan's order.
inline std::vector<std::size_t> DispatchOrder(const std::vector<WorkUnit>& units) {
  std::vector<std::size_t> order(units.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&units](std::size_t a, std::size_t b) {
    return ExpectedWork(units[a]) > ExpectedWork(units[b]);
  });
  return order;
}

}  // namespace duel_sim
