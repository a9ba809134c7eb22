#pragma once
// The simulator's report: a plain-text table for people, a CSV for tools, a PNG chart.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/duel-sim/sim_runner.h"
#include "app/duel-sim/sim_stats.h"

namespace duel_sim {

struct Report {
  std::int64_t levelsAsked = 0;
  int threads = 1;
  std::uint64_t seed = 1;
  std::string autoplay;        // the bot's plan as played (without its level counts)
  content::AutoplayPlan play;  // the same plan, for the chart's title
  std::string configFile;      // empty: the shipped assets
  std::optional<int> humanBullets;
  GameValues values;
  std::vector<GroupStats> groups;  // by table size
  double wallSeconds = 0;
  long frames = 0;
  double simulatedSeconds = 0;
  std::int64_t stuckUnits = 0;
  bool interrupted = false;

  std::int64_t LevelsDone() const;
  double LevelsPerSecond() const;
};

/// The groups of a finished run, with its speed and settings.
Report MakeReport(const SimOptions& options, const std::string& configFile,
                  const RunOutcome& outcome);

/// The text printed on stdout.
std::string TextReport(const Report& report);

/// One header line, then one line per group: its counts, shares with their intervals,
/// rounds, draws, the expected value and the round distribution (shares, rounds_1..rounds_K
/// with K the longest level seen, at least 6), then the run's speed.
std::string CsvReport(const Report& report);

/// Writes `text` to `file`; false with `error` set when it cannot.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error);

/// Whether `file` can be written, checked before a run so that its end is not lost; false
/// with `error` set when not. An existing file is left as it is, and a new one is not left
/// behind.
bool CheckWritable(const std::filesystem::path& file, std::string& error);

}  // namespace duel_sim
