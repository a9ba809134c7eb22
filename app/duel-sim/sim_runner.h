#pragma once
// Runs the real game headless on many threads. The levels are cut into work units (a table
// size and a number of levels); each unit is one fresh world (its own data folder, its own
// seed) in which the autoplay bot plays that many levels at the table, stepped as fast as it
// goes with the frames of `duel --headless`. Threads take the next unit as they get free, and
// the results are put together in unit order, so the figures depend on the seed and the
// levels asked, never on the threads' number or timing. The worlds' data folders live in one
// temporary folder (under $TMPDIR when set, else in memory under /dev/shm where there is one,
// else under /tmp), removed when the run ends; the next run removes the one a killed run left
// (run_folder.h).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/duel-sim/sim_plan.h"
#include "app/duel-sim/sim_stats.h"
#include "game/automation/autoplay_plan.h"

namespace duel_sim {

struct SimOptions {
  std::int64_t levels = 0;
  int threads = 1;
  std::uint64_t seed = 1;
  /// {"GameConfig": {...}, "GameSettings": {...}} merge patches over the shipped assets.
  nlohmann::json overrides = nlohmann::json::object();
  /// The bot's play; its level counts are set per unit, its table (0: every size) chooses the
  /// table sizes played.
  content::AutoplayPlan play;
  /// The --human-bullets what-if (see LevelObserver::humanBullets).
  std::optional<int> humanBullets;
  /// Plays only the units of one slice of the run: unit i belongs to slice i % shardCount
  /// (0-based), so every slice gets its share of each table size.
  int shardIndex = 0, shardCount = 1;
  /// Steps the physics and simulates the fallen ragdolls as `duel` does. Off (the default),
  /// the physics is not stepped and the fallen keep the pose of their fall: nothing in a
  /// simulation reads either, and they were most of its work.
  bool fallingRagdolls = false;

  /// Whether unit `i` of the plan is played by this slice.
  bool Plays(std::size_t i) const {
    return i % static_cast<std::size_t>(shardCount) == static_cast<std::size_t>(shardIndex);
  }
};

/// What the game was run with, as its assets said in the first world.
struct GameValues {
  std::string mechanics;  // "Random" or "SkillShot"
  float barellSpinSpeed = 0, barellSpinSpeedDecrement = 0, duelTime = 0;
  int minimumBetAmount = 0, addAmount = 0, initialMoney = 0;
  /// The player's cylinder count in each table size's template (seats → count).
  std::map<int, int> templateHumanBullets;
};

struct UnitOutcome {
  std::vector<LevelResult> levels;
  long frames = 0;
  double simulatedSeconds = 0;
  bool stuck = false;  // the bot did not finish its levels within the unit's time cap
  std::vector<std::string> problems;  // the game's warnings and errors (first few)
  std::int64_t problemCount = 0;
  std::optional<int> templateHumanBullets;  // as the unit's table template holds it
};

struct RunOutcome {
  std::vector<WorkUnit> units;
  std::vector<UnitOutcome> outcomes;  // by unit; empty for units another slice plays
  GameValues values;
  std::size_t valuesUnit = 0;  // the unit whose world gave `values` (the first one played)
  double wallSeconds = 0;
  bool interrupted = false;

  /// Every finished level in unit order.
  std::vector<LevelResult> AllLevels() const;
  std::int64_t LevelsDone() const;
  std::int64_t StuckUnits() const;
  long Frames() const;
  double SimulatedSeconds() const;
};

/// The levels of the units that `options` plays (all of them unless it is a slice).
std::int64_t LevelsPlayed(const SimOptions& options);

/// Runs the plan (or its slice) on `options.threads` threads. `done` counts finished levels as they
/// come (for the progress display); `stop` ends the run early (every world stops at its next
/// frame). False with `error` set when the temporary folder cannot be made.
bool RunSimulation(const SimOptions& options, std::atomic<std::int64_t>& done,
                   const std::atomic<bool>& stop, RunOutcome& outcome, std::string& error);

}  // namespace duel_sim
