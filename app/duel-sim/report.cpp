/*
 * Gathers a run's options and outcome into a Report and renders it as aligned text or as CSV.
 * MakeReport groups the levels by table once and both renderers read those groups, so they
 * describe the same figures; the text shows shares in percent, the CSV as fractions. Both take
 * their number of round columns from RoundColumns. Two file helpers write a finished text and test
 * in advance whether a path can be written.
 */
#include "app/duel-sim/report.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace duel_sim {

namespace {

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The result is cut at 511 characters. vsnprintf returns the length it would have needed, so that
// number is limited to what the buffer holds. Text of unbounded length is better appended
// directly.
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return n < 0 ? std::string()
               : std::string(buffer,
                             std::min<std::size_t>(sizeof buffer - 1, static_cast<std::size_t>(n)));
}

std::string Percent(double share) {
  return Format("%.2f", share * 100);
}

// The format is used for each end in turn, so it must hold exactly one conversion for a double:
// 0.5 and 1.25 with "%.2f" give "[0.50, 1.25]".
std::string Interval(double low, double high, const char* format) {
  return "[" + Format(format, low) + ", " + Format(format, high) + "]";
}

// The longest level of the run (at least 6 rounds are always shown: from the sixth round on
// an opponent cannot miss, so most levels end by then).
std::size_t RoundColumns(const std::vector<GroupStats>& groups) {
  // One count serves every table so that rows and header line up: histograms of 4 and 9 rounds
  // give 9 columns.
  std::size_t k = 6;
  for (const GroupStats& g : groups) k = std::max(k, g.roundsHistogram.size());
  return k;
}

std::string Tables(const std::vector<GroupStats>& groups) {
  std::string s;
  for (const GroupStats& g : groups) s += (s.empty() ? "" : ", ") + std::to_string(g.table);
  return s;
}

// The bot's plan as the simulator plays it: the level counts are the run's, and table=0 means
// every table size, bet=0 the minimum bet.
std::string BotText(const content::AutoplayPlan& play) {
  // Splits the plan at its commas and rewrites it pair by pair: "table=0,bet=0,levels=5" becomes
  // "table=2|3|4,bet=minimum".
  const std::string all = content::ToString(play);
  std::string out;
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(',', start);
    if (end == std::string::npos) end = all.size();
    std::string pair = all.substr(start, end - start);
    // After the last pair this is one past the length, which ends the loop.
    start = end + 1;
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    if (pair.rfind("levels=", 0) == 0 || pair.rfind("wins=", 0) == 0) continue;
    if (pair == "table=0") pair = "table=2|3|4";
    if (pair == "bet=0") pair = "bet=minimum";
    out += (out.empty() ? "" : ",") + pair;
  }
  return out;
}

}  // namespace

std::int64_t Report::LevelsDone() const {
  std::int64_t n = 0;
  for (const GroupStats& g : groups) n += g.levels;
  return n;
}

double Report::LevelsPerSecond() const {
  // With no measured time the rate is 0 instead of a division by zero.
  return wallSeconds > 0 ? static_cast<double>(LevelsDone()) / wallSeconds : 0;
}

Report MakeReport(const SimOptions& options, const std::string& configFile,
                  const RunOutcome& outcome) {
  Report r;
  // The number this run sets out to play, which the text compares with LevelsDone() when the run
  // was interrupted.
  r.levelsAsked = LevelsPlayed(options);
  r.threads = options.threads;
  r.seed = options.seed;
  r.autoplay = BotText(options.play);
  r.play = options.play;
  r.configFile = configFile;
  r.humanBullets = options.humanBullets;
  r.values = outcome.values;
  r.groups = GroupByTable(outcome.AllLevels(), outcome.values.mechanics);
  r.wallSeconds = outcome.wallSeconds;
  r.frames = outcome.Frames();
  r.simulatedSeconds = outcome.SimulatedSeconds();
  r.stuckUnits = outcome.StuckUnits();
  r.interrupted = outcome.interrupted;
  return r;
}

std::string TextReport(const Report& r) {
  const GameValues& v = r.values;
  std::string out;
  out += Format("duel-sim: %lld levels at table%s %s, seed %llu, %d threads\n",
                static_cast<long long>(r.LevelsDone()), r.groups.size() == 1 ? "" : "s",
                Tables(r.groups).c_str(), static_cast<unsigned long long>(r.seed), r.threads);
  // The player's cylinder: the what-if's count, else each played table template's own.
  std::string cylinder;
  if (r.humanBullets) {
    cylinder = std::to_string(*r.humanBullets) + " (--human-bullets)";
  } else {
    std::string counts, tables;
    // Counts and tables grow in step, so their positions match: tables 2 and 3 with 1 and 2
    // bullets read "1 / 2 (table templates 2 / 3)".
    for (const auto& [table, bullets] : v.templateHumanBullets) {
      counts += (counts.empty() ? "" : " / ") + std::to_string(bullets);
      tables += (tables.empty() ? "" : " / ") + std::to_string(table);
    }
    cylinder = counts.empty()
                   ? "unknown (no level started)"
                   : counts + " (table template" +
                         (v.templateHumanBullets.size() == 1 ? " " : "s ") + tables + ")";
  }
  out += Format(
      "game: %s mechanics, BarellSpinSpeed %g, BarellSpinSpeedDecrement %g, DuelTime %g, bets "
      "from %d in steps of %d, initial money %d, player's cylinder %s\n",
      v.mechanics.c_str(), static_cast<double>(v.barellSpinSpeed),
      static_cast<double>(v.barellSpinSpeedDecrement), static_cast<double>(v.duelTime),
      v.minimumBetAmount, v.addAmount, v.initialMoney, cylinder.c_str());
  out += Format("config: %s; bot: %s\n",
                r.configFile.empty() ? "the shipped assets" : r.configFile.c_str(),
                r.autoplay.c_str());
  if (r.interrupted)
    out += Format("interrupted: %lld of %lld levels played\n",
                  static_cast<long long>(r.LevelsDone()), static_cast<long long>(r.levelsAsked));
  if (r.stuckUnits > 0)
    out += Format(
        "warning: the bot got stuck in %lld worlds; their unfinished levels are left "
        "out\n",
        static_cast<long long>(r.stuckUnits));
  out += "\n";

  // Column widths and order must match the row format below; a change to one needs the same change
  // in the other.
  out += Format("%5s %-9s %8s %7s %-16s %7s %-16s %6s %6s %6s %9s %-20s %7s %7s %6s\n", "table",
                "mechanics", "levels", "win %", "95% CI", "loss %", "95% CI", "fair %", "rounds",
                "draws", "EV/level", "95% CI", "EV/bet", "bet", "sim s");
  for (const GroupStats& g : r.groups) {
    const Share win = g.WinShare(), loss = g.LossShare();
    const Mean ev = g.ExpectedValue();
    // Shares are scaled to percent here. The intervals are formatted first and passed as strings,
    // so that the brackets are padded as one column.
    out += Format(
        "%5d %-9s %8lld %7s %-16s %7s %-16s %6.2f %6.2f %6.2f %9.2f %-20s %7.3f %7.1f "
        "%6.1f\n",
        g.table, g.mechanics.c_str(), static_cast<long long>(g.levels), Percent(win.value).c_str(),
        Interval(win.low * 100, win.high * 100, "%.2f").c_str(), Percent(loss.value).c_str(),
        Interval(loss.low * 100, loss.high * 100, "%.2f").c_str(), g.FairWinShare() * 100,
        g.MeanRounds(), g.DrawsPerLevel(), ev.value, Interval(ev.low, ev.high, "%.2f").c_str(),
        g.ReturnOnBet(), g.MeanBet(), g.SecondsPerLevel());
  }

  const std::size_t columns = RoundColumns(r.groups);
  out += "\nrounds per level (share of the levels that ended in round k):\n";
  out += Format("%5s", "table");
  for (std::size_t k = 1; k <= columns; ++k) out += Format(" %7zu", k);
  out += "\n";
  for (const GroupStats& g : r.groups) {
    out += Format("%5d", g.table);
    // Six characters and the percent sign fill the seven columns of the header's round number.
    for (std::size_t k = 1; k <= columns; ++k) out += Format(" %6.2f%%", g.RoundShare(k) * 100);
    out += "\n";
  }

  const std::int64_t done = r.LevelsDone();
  // With no levels done, the per-level figures come out as 0.
  const double perLevel = done > 0 ? 1.0 / static_cast<double>(done) : 0;
  out += "\n";
  out += Format(
      "speed: %lld levels in %.1f s: %.1f levels/s, %.1f levels/s per thread (%d "
      "threads); %.0f frames and %.1f simulated s per level\n",
      static_cast<long long>(done), r.wallSeconds, r.LevelsPerSecond(),
      r.LevelsPerSecond() / std::max(1, r.threads), r.threads,
      static_cast<double>(r.frames) * perLevel, r.simulatedSeconds * perLevel);
  out +=
      "EV: the player's mean money change per level (the expected value of a bet); fair %: "
      "the win share at which it is 0 (1 / table).\n";
  return out;
}

std::string CsvReport(const Report& r) {
  const std::size_t columns = RoundColumns(r.groups);
  // The names must keep the order of the values written below. The round columns follow them, and
  // the three speed columns come last, so the position of those depends on the longest level.
  std::string out =
      "table,mechanics,levels,wins,losses,win_share,win_low,win_high,loss_share,loss_low,"
      "loss_high,fair_win_share,mean_rounds,draws_per_level,ev_per_level,ev_low,ev_high,"
      "return_on_bet,mean_bet,sim_seconds_per_level";
  for (std::size_t k = 1; k <= columns; ++k) out += ",rounds_" + std::to_string(k);
  out += ",threads,levels_per_second,levels_per_second_per_thread\n";
  const double perThread = r.LevelsPerSecond() / std::max(1, r.threads);
  for (const GroupStats& g : r.groups) {
    const Share win = g.WinShare(), loss = g.LossShare();
    const Mean ev = g.ExpectedValue();
    // Ten significant digits keep more precision than the text report, for further calculation.
    out += Format(
        "%d,%s,%lld,%lld,%lld,%.10g,%.10g,%.10g,%.10g,%.10g,%.10g,%.10g,%.10g,%.10g,"
        "%.10g,%.10g,%.10g,%.10g,%.10g,%.10g",
        g.table, g.mechanics.c_str(), static_cast<long long>(g.levels),
        static_cast<long long>(g.wins), static_cast<long long>(g.losses), win.value, win.low,
        win.high, loss.value, loss.low, loss.high, g.FairWinShare(), g.MeanRounds(),
        g.DrawsPerLevel(), ev.value, ev.low, ev.high, g.ReturnOnBet(), g.MeanBet(),
        g.SecondsPerLevel());
    for (std::size_t k = 1; k <= columns; ++k) out += Format(",%.10g", g.RoundShare(k));
    // Thread count and speeds belong to the whole run and are repeated on each row, so that a row
    // can be read by itself.
    out += Format(",%d,%.6g,%.6g\n", r.threads, r.LevelsPerSecond(), perThread);
  }
  return out;
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  // Replaces any earlier content. Binary mode writes the line ends exactly as they are in text.
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (f) f << text;
  if (!f) {
    error = "cannot write '" + file.string() + "'";
    return false;
  }
  return true;
}

bool CheckWritable(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // Must be asked before the file is opened, because opening creates it.
  const bool existed = std::filesystem::exists(file, ec);
  {
    // Appending changes nothing in a file that is there.
    errno = 0;
    // The stream lives in its own block so that it is closed before the file is removed.
    std::ofstream f(file, std::ios::binary | std::ios::app);
    if (!f) {
      // errno was cleared before the open, so a value here does not stem from an earlier call; if
      // it is still 0, the message goes without a reason.
      error = "cannot write '" + file.string() + "'" +
              (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
      return false;
    }
  }
  // A run stopped before its report must not leave an empty file in the new one's place.
  if (!existed) std::filesystem::remove(file, ec);
  return true;
}

}  // namespace duel_sim
