#pragma once
// The report's chart: a PNG with two bar charts side by side, the win share and the expected
// value per level for each table size, each bar with its 95 % interval; the win-share panel
// marks the fair share (1 / table) of each table.
#include <filesystem>
#include <string>
#include <vector>

#include "app/duel-sim/sim_stats.h"

namespace duel_sim {

/// Writes the chart of `groups` to `file` (PNG) under `title`; false with `error` set when the
/// file cannot be written. Labels are drawn with the engine's default font; without it the
/// chart is drawn without text and `warning` says why.
bool WriteChart(const std::vector<GroupStats>& groups, const std::string& title,
                const std::filesystem::path& file, std::string& error, std::string& warning);

}  // namespace duel_sim
