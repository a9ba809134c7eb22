// The balance simulator: its statistics and work plan in process, and the built `duel-sim`
// executable end to end, checked the way a designer's script would read its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/duel-sim/chart_titles.h"
#include "app/duel-sim/progress_bar.h"
#include "app/duel-sim/sim_plan.h"
#include "app/duel-sim/sim_stats.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using duel_sim::GroupStats;
using duel_sim::LevelResult;

// ---- statistics ----

TEST(SimStats, WilsonIntervalsMatchTheTextbookValues) {
  // Each case gives the count of hits, the number of trials and the two bounds expected for them.
  struct Case {
    std::int64_t hits, n;
    double low, high;
  };
  // Reference values of the Wilson score interval at 95 %.
  const Case cases[] = {
      {50, 100, 0.40383, 0.59617}, {0, 10, 0.0, 0.27753},           {10, 10, 0.72247, 1.0},
      {1, 3, 0.06149, 0.79234},    {5000, 10000, 0.49020, 0.50980},
  };
  // The bounds are compared within 5e-5, ten times the largest rounding error of the five-decimal
  // references, while the share itself is a plain quotient and has to match as a double.
  for (const Case& c : cases) {
    const duel_sim::Share s = duel_sim::WilsonShare(c.hits, c.n);
    EXPECT_DOUBLE_EQ(s.value, static_cast<double>(c.hits) / static_cast<double>(c.n));
    EXPECT_NEAR(s.low, c.low, 5e-5) << c.hits << "/" << c.n;
    EXPECT_NEAR(s.high, c.high, 5e-5) << c.hits << "/" << c.n;
    // These two checks have no tolerance. For 0 of 10 the share is 0, so even a tiny positive low
    // bound left by rounding would fail; 10 of 10 asks the same of the high bound at 1.
    EXPECT_LE(s.low, s.value);
    EXPECT_GE(s.high, s.value);
  }
  // With no trials there is nothing to divide by; the share has to come out as plain zeros, not
  // NaN.
  const duel_sim::Share none = duel_sim::WilsonShare(0, 0);
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(none.high, 0);
}

TEST(SimStats, MeanIntervalFromIntegerSums) {
  // Samples 100, -100, -100, 200: mean 25, sample sd 150, half width 1.96 * 150 / 2.
  const duel_sim::Mean m = duel_sim::MeanOf(4, 100, 100 * 100 * 3 + 200 * 200);
  // Only the count, the sum and the sum of squares go in. 70000 less 4 * 25 * 25 leaves 67500;
  // divided by 3 that is a variance of 22500, so the sd is 150, and the root of 4 samples halves
  // it.
  EXPECT_DOUBLE_EQ(m.value, 25);
  EXPECT_NEAR(m.high - m.value, duel_sim::kZ95 * 150 / 2, 1e-9);
  EXPECT_NEAR(m.value - m.low, duel_sim::kZ95 * 150 / 2, 1e-9);
  // Identical samples have no spread; one sample has no interval at all.
  const duel_sim::Mean same = duel_sim::MeanOf(3, -300, 3 * 100 * 100);
  // The squares sum to 30000 and 3 * 100 * 100 takes all of it away, so the variance is exactly
  // zero and both bounds land on the mean.
  EXPECT_DOUBLE_EQ(same.low, -100);
  EXPECT_DOUBLE_EQ(same.high, -100);
  // A sample variance divides by n - 1, which is zero here, so this case needs its own path: both
  // bounds equal the one value.
  const duel_sim::Mean one = duel_sim::MeanOf(1, 7, 49);
  EXPECT_DOUBLE_EQ(one.low, 7);
  EXPECT_DOUBLE_EQ(one.high, 7);
}

// Four levels at a table of three and one at a table of two are grouped, and each figure of the
// larger group is checked against a value worked out by hand from those four rows.
TEST(SimStats, GroupFiguresFromLevels) {
  // A table of three at bet 100: a win pays 200, a loss costs 100.
  std::vector<LevelResult> levels = {
      {3, true, 1, 100, 200, 20.0}, {3, false, 3, 100, -100, 40.0}, {3, false, 2, 100, -100, 30.0},
      {3, true, 3, 100, 200, 50.0}, {2, false, 1, 100, -100, 10.0},
  };
  const std::vector<GroupStats> groups = duel_sim::GroupByTable(levels, "SkillShot");
  // Fatal, because groups[1] is read below. The groups come in ascending table order, although the
  // level at the table of two is last in the input.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].table, 2);
  const GroupStats& g = groups[1];
  EXPECT_EQ(g.table, 3);
  EXPECT_EQ(g.mechanics, "SkillShot");
  EXPECT_EQ(g.levels, 4);
  EXPECT_DOUBLE_EQ(g.WinShare().value + g.LossShare().value, 1.0);
  // The four levels at this table took 1, 3, 2 and 3 rounds, 9 in all.
  EXPECT_DOUBLE_EQ(g.MeanRounds(), 9.0 / 4);
  // Every round but a level's last is a draw, so the draws are 0 + 2 + 1 + 2 = 5.
  EXPECT_DOUBLE_EQ(g.DrawsPerLevel(), 5.0 / 4);
  // The four results, 200 - 100 - 100 + 200, sum to 200 over 4 levels.
  EXPECT_DOUBLE_EQ(g.ExpectedValue().value, 50);
  // The same figure by another route: half the levels win 100 * 2 and half lose 100, so 100 - 50 =
  // 50. This holds because every level here has the same bet.
  EXPECT_DOUBLE_EQ(g.ExpectedValue().value,
                   g.WinShare().value * 100 * (3 - 1) - g.LossShare().value * 100);
  // A net gain of 200 on 400 staked.
  EXPECT_DOUBLE_EQ(g.ReturnOnBet(), 0.5);
  EXPECT_DOUBLE_EQ(g.MeanBet(), 100);
  EXPECT_DOUBLE_EQ(g.SecondsPerLevel(), 35);
  EXPECT_DOUBLE_EQ(g.FairWinShare(), 1.0 / 3);
  EXPECT_DOUBLE_EQ(g.RoundShare(1), 0.25);
  EXPECT_DOUBLE_EQ(g.RoundShare(2), 0.25);
  EXPECT_DOUBLE_EQ(g.RoundShare(3), 0.5);
  // No level went to a fourth round; asking for it gives 0, not an error.
  EXPECT_DOUBLE_EQ(g.RoundShare(4), 0);
}

// ---- the work plan ----

TEST(SimPlan, UnitsCoverEveryLevelWithTheirOwnSeeds) {
  // The cases cover fewer levels than tables, a count that does not divide evenly, short and long
  // runs, and a single table.
  struct Case {
    std::int64_t levels;
    std::vector<int> tables;
  };
  const Case cases[] = {
      {1, {2, 3, 4}}, {7, {2, 3, 4}}, {300, {2, 3, 4}}, {100000, {2, 3, 4}}, {50, {3}}};
  for (const Case& c : cases) {
    const std::vector<duel_sim::WorkUnit> units = duel_sim::PlanUnits(c.levels, c.tables, 9);
    // Levels are summed per table and seeds gathered in a set, so a seed used twice makes the set
    // smaller than the list of units.
    std::map<int, std::int64_t> perTable;
    std::set<std::uint64_t> seeds;
    for (const duel_sim::WorkUnit& u : units) {
      EXPECT_GE(u.levels, 1);
      // No unit may exceed 250 levels, so the run of 100000 needs at least 400 units.
      EXPECT_LE(u.levels, 250);
      perTable[u.table] += u.levels;
      seeds.insert(u.seed);
    }
    std::int64_t total = 0;
    for (auto& [table, n] : perTable) total += n;
    EXPECT_EQ(total, c.levels);
    EXPECT_EQ(seeds.size(), units.size()) << "every world its own seed";
    // The tables share the levels evenly (within one level).
    const auto tableCount = static_cast<std::int64_t>(c.tables.size());
    for (int t : c.tables) {
      // A single level cannot be shared among three tables, so that case skips the check.
      if (c.levels >= tableCount) {
        // The division rounds down: 7 levels over 3 tables gives 2, so a split of 3, 2, 2 passes.
        // A table left out of the plan reads as 0 from the map and fails.
        EXPECT_LE(std::abs(perTable[t] - c.levels / tableCount), 1);
      }
    }
    // Short runs still give two threads work at every table.
    if (c.levels >= 300) {
      // At 300 levels each table has about 100, which would fit in one unit under the cap of 250.
      // The plan must still cut them finer, into at least 6 units for three tables.
      EXPECT_GE(units.size(), 2 * c.tables.size());
    }
    // The plan depends on its arguments only; another seed gives other worlds.
    const auto again = duel_sim::PlanUnits(c.levels, c.tables, 9);
    const auto other = duel_sim::PlanUnits(c.levels, c.tables, 10);
    // Fatal, since the loop below indexes the repeated plan by the first plan's positions.
    ASSERT_EQ(again.size(), units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(again[i].seed, units[i].seed);
      EXPECT_NE(other[i].seed, units[i].seed);
    }
  }
}

// Threads take the units in dispatch order; with each unit's expected work as its time, the
// busiest of 14 threads must not end long after the others (efficiency: the work over 14
// times the time of the busiest). Before, 3,000 levels made 48 units: 0.86 at best.
TEST(SimPlan, FourteenThreadsStayBusyToTheEndFromThreeThousandLevels) {
  constexpr std::size_t kThreads = 14;
  for (const std::int64_t levels : {3000, 6000, 12000, 100000}) {
    const std::vector<duel_sim::WorkUnit> units = duel_sim::PlanUnits(levels, {2, 3, 4}, 3);
    const std::vector<std::size_t> order = duel_sim::DispatchOrder(units);
    ASSERT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), units.size());
    std::vector<double> busy(kThreads, 0);
    double total = 0;
    for (const std::size_t i : order) {
      const auto work = static_cast<double>(duel_sim::ExpectedWork(units[i]));
      *std::min_element(busy.begin(), busy.end()) += work;
      total += work;
    }
    const double efficiency = total / (kThreads * *std::max_element(busy.begin(), busy.end()));
    EXPECT_GE(efficiency, 0.95) << levels << " levels, " << units.size() << " units";
  }
}

// 250 of 1000 levels in 10 seconds is 25 a second, so the 750 still to play take 30 seconds, and a
// quarter of the bar is filled.
TEST(SimProgress, LineShowsCountsRateAndTimeLeftWithinTheWidth) {
  const std::string line = duel_sim::FormatProgress(250, 1000, 10.0, 100);
  EXPECT_NE(line.find("250/1000 levels"), std::string::npos) << line;
  EXPECT_NE(line.find("25.0 levels/s"), std::string::npos) << line;
  EXPECT_NE(line.find("30s left"), std::string::npos) << line;
  EXPECT_NE(line.find("[##########.............................."), std::string::npos) << line;
  // The last argument is a hard limit on the line's length: the full text does not fit in 30
  // characters and has to be cut down.
  EXPECT_LE(duel_sim::FormatProgress(250, 1000, 10.0, 30).size(), 30u);
  // With no level finished there is no rate to estimate the time left from, so the line says it is
  // starting.
  EXPECT_NE(duel_sim::FormatProgress(0, 1000, 0.5, 100).find("starting"), std::string::npos);
  // 3725 seconds is 1 hour, 2 minutes and 5 seconds; from an hour up the seconds are dropped.
  // Below that, 185 shows them, and the smaller unit is padded to two digits.
  EXPECT_EQ(duel_sim::FormatDuration(3725), "1h02m");
  EXPECT_EQ(duel_sim::FormatDuration(185), "3m05s");
}

// The wait for the run ends when the run does, not at the next redraw: with an interval far
// longer than any test may take, each case can only return because the signal woke it.
TEST(SimProgress, TheWaitEndsWhenTheWorkIsDoneNotAtTheNextRedraw) {
  using namespace std::chrono_literals;
  for (const bool drawing : {false, true}) {
    duel_sim::DoneSignal done;
    int redraws = 0;
    std::thread worker([&] { done.Set(); });
    duel_sim::WaitWithProgress(done, drawing, std::chrono::hours(24), [&] { ++redraws; });
    worker.join();
    EXPECT_EQ(redraws, 0) << "drawing " << drawing;
  }
  // While the work goes on, a terminal's line is redrawn every interval.
  duel_sim::DoneSignal done;
  std::atomic<int> redraws{0};
  duel_sim::WaitWithProgress(done, true, 1ms, [&] {
    if (++redraws == 3) done.Set();
  });
  EXPECT_EQ(redraws.load(), 3);
}

TEST(SimChart, TitlesSayWhatWasPlayedAndAtWhichBet) {
  content::AutoplayPlan play;
  EXPECT_EQ(duel_sim::ChartTitle("SkillShot", play, 100, 300),
            "SkillShot mechanics, player taps at a random moment, minimum bet $100, 300 levels");
  play.shoot = content::AutoplayPlan::Shoot::Never;
  // Above the minimum of 100 passed to ChartTitle, so the title must say the bet was raised.
  play.bet = 150;
  play.claim = false;
  EXPECT_EQ(duel_sim::ChartTitle("Random", play, 100, 20),
            "Random mechanics, player lets the timer shoot, bet raised to $150, winnings not "
            "claimed, 20 levels");

  // The expected value's panel names the bet it is counted at.
  auto group = [](int table, std::vector<int> bets) {
    // Every level in the group is a one-round win, so the groups differ only in table and bets.
    GroupStats g;
    g.table = table;
    for (int bet : bets) {
      LevelResult r;
      r.table = table;
      r.bet = bet;
      r.won = true;
      r.rounds = 1;
      g.Add(r);
    }
    return g;
  };
  // All the bets are equal, so the heading can name one amount.
  EXPECT_EQ(duel_sim::EvHeading({group(2, {150, 150}), group(3, {150})}),
            "Expected value per level at a bet of $150 (95% CI)");
  // The range is between the groups' mean bets, not single bets: (100 + 150) / 2 = 125 at the
  // table of two and 150 at the table of three.
  EXPECT_EQ(duel_sim::EvHeading({group(2, {100, 150}), group(3, {150})}),
            "EV per level at mean bets $125 to $150 (95% CI)");
}

// ---- the executable ----

fs::path SimBinary() {
  // The environment variable wins when it is set; an empty value counts as unset.
  if (const char* dir = std::getenv("DUEL_BINARY_DIR"); dir && *dir)
    return fs::path(dir) / "duel-sim";
  // The error_code overload reports a failed read through ec instead of throwing, which lets the
  // bare name serve as the fallback.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // Goes up two levels from the test's own executable: a test at build/tests/sim_test finds
  // build/duel-sim.
  return ec ? fs::path("duel-sim") : self.parent_path().parent_path() / "duel-sim";
}

// Single quotes keep spaces and dollar signs in a path from being read by the shell. The path
// itself must not contain a single quote.
std::string Quote(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Binary mode keeps the bytes as they are, which the PNG checks need. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Unpacks the wait status returned by std::system. A process ended by a signal gives -1, which
// matches neither the 0 nor the 2 the tests expect.
int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The command line of one run writing its stdout and stderr into `folder`.
std::string SimCommand(const std::string& args, const fs::path& folder) {
  // The arguments go in unquoted so that the shell splits them; callers quote the paths inside.
  // Both output files are overwritten by each command, so runs that overlap need separate folders.
  return Quote(SimBinary()) + " " + args + " >" + Quote(folder / "out.txt") + " 2>" +
         Quote(folder / "err.txt");
}

using CsvRow = std::map<std::string, std::string>;

// Gives each data row as a map from column name to text. A file that cannot be opened gives no
// rows, which the callers catch by checking the row count or comparing contents.
std::vector<CsvRow> ReadCsv(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::vector<std::string> header;
  std::vector<CsvRow> rows;
  // A plain split at commas with no handling of quoted cells. An empty cell at the end of a line
  // is not returned, and would show up as a wrong cell count.
  auto split = [](const std::string& s) {
    std::vector<std::string> cells;
    std::stringstream ss(s);
    std::string cell;
    while (std::getline(ss, cell, ',')) cells.push_back(cell);
    return cells;
  };
  if (std::getline(in, line)) header = split(line);
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = split(line);
    EXPECT_EQ(cells.size(), header.size()) << line;
    CsvRow row;
    // Stops at the shorter of the two, so a malformed row is reported above without reading past
    // either list.
    for (std::size_t i = 0; i < cells.size() && i < header.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// A missing column is recorded as a failure and read as 0, so the remaining checks still run. Text
// that is not a number makes std::stod throw.
double Num(const CsvRow& row, const std::string& key) {
  auto it = row.find(key);
  EXPECT_NE(it, row.end()) << key;
  return it == row.end() ? 0 : std::stod(it->second);
}

// Everything but the speed, which is the one thing allowed to differ between two runs.
std::string WithoutSpeed(const std::string& report) {
  std::stringstream in(report);
  std::string line, out;
  // Searching backwards from position 0 can match only at the start of a line, so a line that has
  // the word further in is kept.
  while (std::getline(in, line))
    if (line.rfind("speed:", 0) != 0) out += line + "\n";
  return out;
}

std::string CsvWithoutSpeed(const fs::path& file) {
  // The maps list columns by name, so column order does not affect the result, but row order does.
  // The game seconds per level stay in the comparison, being simulated time.
  std::string out;
  for (const CsvRow& row : ReadCsv(file))
    for (const auto& [key, value] : row)
      if (key != "levels_per_second" && key != "levels_per_second_per_thread")
        out += key + "=" + value + ";";
  return out;
}

class DuelSim : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs commands against an
  // executable that is not there.
  void SetUp() override { ASSERT_TRUE(fs::exists(SimBinary())) << SimBinary() << " is not built"; }
  support::TempDir dir;
};

TEST_F(DuelSim, SmallRunAddsUpRepeatsExactlyAndCharts) {
  const fs::path a = dir.path() / "a", b = dir.path() / "b";
  fs::create_directories(a);
  fs::create_directories(b);
  // No tables are named, so the run uses 2, 3 and 4, and 75 levels make 25 for each.
  const std::string args = "--levels 75 --threads 2 --seed 5";
  // The two runs are independent: start them together.
  const std::string both =
      "( " +
      SimCommand(args + " --csv " + Quote(a / "r.csv") + " --chart " + Quote(a / "r.png"), a) +
      " & " + SimCommand(args + " --csv " + Quote(b / "r.csv"), b) + " & wait )";
  // The shell returns only after its wait has seen both runs end, so the files read below are
  // complete.
  ASSERT_EQ(ExitCode(std::system(both.c_str())), 0) << ReadFile(a / "err.txt");
  const std::string out = ReadFile(a / "out.txt");
  EXPECT_NE(out.find("duel-sim: 75 levels at tables 2, 3, 4, seed 5, 2 threads"), std::string::npos)
      << out;
  EXPECT_NE(out.find("levels/s per thread"), std::string::npos) << out;
  // Each table template's own count for the player's cylinder, as the levels found it.
  EXPECT_NE(out.find("player's cylinder 2 / 2 / 3 (table templates 2 / 3 / 4)"), std::string::npos)
      << out;
  // No progress bar when stderr is not a terminal.
  EXPECT_EQ(ReadFile(a / "err.txt").find('\r'), std::string::npos);

  // Same seed and threads: the same numbers, to the last digit.
  EXPECT_EQ(WithoutSpeed(out), WithoutSpeed(ReadFile(b / "out.txt")));
  EXPECT_EQ(CsvWithoutSpeed(a / "r.csv"), CsvWithoutSpeed(b / "r.csv"));

  const std::vector<CsvRow> rows = ReadCsv(a / "r.csv");
  ASSERT_EQ(rows.size(), 3u);
  double levels = 0;
  for (const CsvRow& row : rows) {
    const double table = Num(row, "table");
    const double n = Num(row, "levels");
    levels += n;
    EXPECT_EQ(n, 25) << "the levels are split evenly over the tables";
    EXPECT_EQ(Num(row, "wins") + Num(row, "losses"), n);
    EXPECT_NEAR(Num(row, "win_share") + Num(row, "loss_share"), 1.0, 1e-9);
    EXPECT_LE(Num(row, "win_low"), Num(row, "win_share"));
    EXPECT_GE(Num(row, "win_high"), Num(row, "win_share"));
    // The default bot plays at the minimum bet; the expected value is the win pot times the
    // win share less the stake times the loss share.
    const double bet = Num(row, "mean_bet");
    EXPECT_EQ(bet, 100);
    // For example, 10 wins in 25 at a table of three give 0.4 * 200 - 0.6 * 100 = 20.
    EXPECT_NEAR(Num(row, "ev_per_level"),
                Num(row, "win_share") * bet * (table - 1) - Num(row, "loss_share") * bet, 1e-6)
        << "table " << table;
    // Rounds: the distribution adds up, and every round before the last was a draw.
    double shares = 0, mean = 0;
    // Probes rounds_1, rounds_2 and so on until a column is missing, so the number of round
    // columns is not fixed here. With none at all the shares stay 0 and the check below fails.
    for (int k = 1; row.count("rounds_" + std::to_string(k)); ++k) {
      shares += Num(row, "rounds_" + std::to_string(k));
      mean += k * Num(row, "rounds_" + std::to_string(k));
    }
    EXPECT_NEAR(shares, 1.0, 1e-9);
    EXPECT_NEAR(mean, Num(row, "mean_rounds"), 1e-6);
    EXPECT_NEAR(Num(row, "draws_per_level"), Num(row, "mean_rounds") - 1, 1e-6);
    EXPECT_GT(Num(row, "sim_seconds_per_level"), 5) << "levels are played in game time";
  }
  EXPECT_EQ(levels, 75);

  const std::string png = ReadFile(a / "r.png");
  // The signature takes 8 bytes, then come the IHDR chunk's length, its type, the width and the
  // height at 4 bytes each: 24 in all. Fatal, because bytes are indexed below.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The width is big-endian in bytes 16 to 19 and its low two bytes are enough: 3 * 256 + 232 =
  // 1000. Without the casts, 232 would be negative where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(png[18]) * 256 + static_cast<unsigned char>(png[19]),
            1000);  // width, from the IHDR chunk
}

TEST_F(DuelSim, FallenRagdollsLeftStillGiveTheSameResultsAsFallingOnes) {
  // The simulator does not step the physics, leaves fallen bodies unsimulated and writes no
  // animated pose; `--falling-ragdolls` runs all three as the game does. Both mechanics, every
  // table size: the reports and CSVs must not tell them apart.
  const fs::path chance = dir.path() / "chance.json";
  // The temporary stream closes at the end of the statement, so the file is fully written before
  // any command reads it.
  std::ofstream(chance) << R"({"GameConfig": {"GamePlay": {"InputMechanics": "Random"}}})";
  const fs::path skill = dir.path() / "skill.json";
  std::ofstream(skill) << R"({"GameConfig": {"GamePlay": {"InputMechanics": "SkillShot"}}})";
  std::string all = "( ";
  std::vector<std::pair<fs::path, fs::path>> pairs;
  for (const fs::path& config : {chance, skill}) {
    const fs::path left = dir.path() / (config.stem().string() + "-left");
    const fs::path falling = dir.path() / (config.stem().string() + "-falling");
    for (const fs::path& folder : {left, falling}) {
      fs::create_directories(folder);
      // The flag is the only option that changes the simulation between the two runs of a pair;
      // config, seed and thread count are the same.
      const std::string flag = folder == falling ? " --falling-ragdolls" : "";
      all += SimCommand("--levels 45 --threads 1 --seed 9 --config " + Quote(config) + flag +
                            " --csv " + Quote(folder / "r.csv"),
                        folder) +
             " & ";
    }
    pairs.emplace_back(left, falling);
  }
  all += "wait )";
  ASSERT_EQ(ExitCode(std::system(all.c_str())), 0);
  for (const auto& [left, falling] : pairs) {
    const std::string out = ReadFile(left / "out.txt");
    ASSERT_NE(out.find("duel-sim: 45 levels at tables 2, 3, 4"), std::string::npos) << out;
    EXPECT_EQ(WithoutSpeed(out), WithoutSpeed(ReadFile(falling / "out.txt"))) << left;
    EXPECT_EQ(CsvWithoutSpeed(left / "r.csv"), CsvWithoutSpeed(falling / "r.csv")) << left;
    // Warnings and errors must match as well, not just the figures.
    EXPECT_EQ(ReadFile(left / "err.txt"), ReadFile(falling / "err.txt")) << left;
  }
}

TEST_F(DuelSim, ThePlayersCylinderDecidesTheChanceMechanics) {
  // In the chance mechanics the player hits with the cylinder's count in six: with none the
  // player can never win at a table of two; with six every shot taken hits.
  std::ofstream(dir.path() / "random.json")
      << R"({"GameConfig": {"GamePlay": {"InputMechanics": "Random"}}})";
  // Both runs share the seed and play only the table of two, so the CSV has a single row and the
  // cylinder count is what sets them apart.
  const std::string common =
      "--levels 20 --threads 2 --seed 3 --autoplay table=2,claim=no "
      "--config " +
      Quote(dir.path() / "random.json");
  const fs::path none = dir.path() / "none", six = dir.path() / "six";
  fs::create_directories(none);
  fs::create_directories(six);
  const std::string both =
      "( " + SimCommand(common + " --human-bullets 0 --csv " + Quote(none / "r.csv"), none) +
      " & " + SimCommand(common + " --human-bullets 6 --csv " + Quote(six / "r.csv"), six) +
      " & wait )";
  ASSERT_EQ(ExitCode(std::system(both.c_str())), 0) << ReadFile(none / "err.txt");
  const std::vector<CsvRow> never = ReadCsv(none / "r.csv"), always = ReadCsv(six / "r.csv");
  ASSERT_EQ(never.size(), 1u);
  ASSERT_EQ(always.size(), 1u);
  EXPECT_EQ(never[0].at("mechanics"), "Random");
  EXPECT_EQ(Num(never[0], "wins"), 0);
  // The opponent's own chance grows to certainty by the sixth round.
  for (int k = 7; never[0].count("rounds_" + std::to_string(k)); ++k)
    EXPECT_EQ(Num(never[0], "rounds_" + std::to_string(k)), 0);
  // A floor and not certainty: 14 of the 20 levels must be won.
  EXPECT_GE(Num(always[0], "win_share"), 0.7);
  // With the option given, the report shows one count and its source in place of the count for
  // each table template.
  EXPECT_NE(ReadFile(six / "out.txt").find("player's cylinder 6 (--human-bullets)"),
            std::string::npos);
}

TEST_F(DuelSim, BadInputIsRefusedBeforeAnyGameRuns) {
  std::ofstream(dir.path() / "other.json") << R"({"Levels": {}})";
  std::ofstream(dir.path() / "broken.json") << "{ not json";
  struct Case {
    std::string args;
    std::string message;  // part of the error on stderr
  };
  const Case cases[] = {
      {"", "--levels is required"},
      {"--levels 0", "--levels"},
      {"--levels 10 --threads 0", "--threads"},
      {"--levels 10 --autoplay levels=3", "--autoplay takes no levels= or wins="},
      {"--levels 10 --autoplay shoot=sometimes", "shoot"},
      {"--levels 10 --human-bullets 7", "--human-bullets"},
      {"--levels 10 --config " + Quote(dir.path() / "missing.json"), "cannot read the config"},
      {"--levels 10 --config " + Quote(dir.path() / "broken.json"),
       "is not valid JSON: line 1, column 4: "},
      {"--levels 10 --config " + Quote(dir.path() / "other.json"), "names 'Levels'"},
      {"--levels 10 --bogus", "The following argument was not expected: --bogus"},
      // An unknown option is named even where something required is missing too.
      {"--bogus", "The following argument was not expected: --bogus"},
      {"--levels many", "--levels: Value many"},
      {"--levels 10 --seed -1", "--seed: takes a whole number"},
      // The report's files are checked before the run, not after it.
      {"--levels 10 --csv " + Quote(dir.path() / "no" / "such" / "r.csv"), "cannot write"},
      {"--levels 10 --chart " + Quote(dir.path()), "cannot write"},
  };
  for (const Case& c : cases) {
    const int code = ExitCode(std::system(SimCommand(c.args, dir.path()).c_str()));
    EXPECT_EQ(code, 2) << c.args;
    EXPECT_NE(ReadFile(dir.path() / "err.txt").find(c.message), std::string::npos)
        << c.args << ": " << ReadFile(dir.path() / "err.txt");
    EXPECT_EQ(ReadFile(dir.path() / "out.txt").find("levels at tables"), std::string::npos)
        << c.args;
  }
  EXPECT_EQ(ExitCode(std::system(SimCommand("--help", dir.path()).c_str())), 0);

  // A report file that can be written is not made before the run has something to put in it:
  // a run killed early leaves none behind.
  const fs::path csv = dir.path() / "killed.csv";
  // Its temporary folder goes with this test's own.
  const std::string killed = "( TMPDIR=" + Quote(dir.path()) + " " +
                             SimCommand("--levels 1000000 --csv " + Quote(csv), dir.path()) +
                             " & pid=$!; sleep 1; kill -9 $pid; wait $pid ) 2>/dev/null";
  std::system(killed.c_str());
  EXPECT_FALSE(fs::exists(csv));
}

TEST_F(DuelSim, NoRunLeavesItsTemporaryFolderBehindKilledOrNot) {
  const fs::path tmp = dir.path() / "tmp", outside = dir.path() / "outside";
  fs::create_directories(tmp);
  fs::create_directories(outside);
  std::ofstream(outside / "kept.txt") << "not the simulator's";
  auto folders = [&] {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(tmp))
      names.insert(e.path().filename().string());
    return names;
  };

  // A run killed while it plays keeps its folder.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.push_back(*e);
  env.push_back("TMPDIR=" + tmp.string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string bin = SimBinary().string();
  std::vector<const char*> argv = {bin.c_str(), "--levels", "1000000", "--threads", "1", nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(
      posix_spawn(&pid, bin.c_str(), &quiet, nullptr, const_cast<char**>(argv.data()), envp.data()),
      0);
  posix_spawn_file_actions_destroy(&quiet);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool locked = false;
  while (!locked && std::chrono::steady_clock::now() < deadline) {
    for (const std::string& name : folders())
      locked = locked || fs::exists(tmp / name / "run.lock");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(locked) << "the run made no locked folder";
  ASSERT_EQ(folders().size(), 1u);

  // Beside it: a folder of an older simulator (no lock) untouched for hours, one just made, a
  // running simulator's (its lock held, here by this test), and a link to somewhere else.
  fs::create_directories(tmp / "duel-sim-old" / "unit-3");
  fs::last_write_time(tmp / "duel-sim-old",
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  fs::create_directories(tmp / "duel-sim-new");
  fs::create_directories(tmp / "duel-sim-running");
  const int lock = open((tmp / "duel-sim-running" / "run.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  fs::create_directory_symlink(outside, tmp / "duel-sim-link");

  // The next run removes what is left behind, keeps what may still be in use, and leaves
  // nothing of its own.
  ASSERT_EQ(ExitCode(std::system(
                ("TMPDIR=" + Quote(tmp) + " " + SimCommand("--levels 3 --threads 1", dir.path()))
                    .c_str())),
            0)
      << ReadFile(dir.path() / "err.txt");
  close(lock);
  EXPECT_EQ(folders(),
            (std::set<std::string>{"duel-sim-new", "duel-sim-running", "duel-sim-link"}));
  EXPECT_TRUE(fs::exists(outside / "kept.txt"));
}

TEST_F(DuelSim, ConfigValuesOfTheWrongKindKeepTheShippedOnesAndUnknownKeysAreNamed) {
  // One value of the wrong type, one misspelt key, one name that is not a known mechanics, and one
  // good value, to show that each is handled on its own.
  std::ofstream(dir.path() / "typo.json")
      << R"({"GameConfig": {"GamePlay": {"DuelTime": "four", "DuelTimee": 3,
                                         "InputMechanics": "Skill", "AddAmount": 25}}})";
  const int code =
      ExitCode(std::system(SimCommand("--levels 3 --threads 1 --autoplay table=2 --config " +
                                          Quote(dir.path() / "typo.json"),
                                      dir.path())
                               .c_str()));
  const std::string out = ReadFile(dir.path() / "out.txt"), err = ReadFile(dir.path() / "err.txt");
  // Bad values and unknown keys are warnings here, unlike the malformed or foreign config files
  // that end with code 2.
  ASSERT_EQ(code, 0) << err;
  // The shipped DuelTime and mechanics, not the freshly constructed asset's; the good key
  // applies.
  EXPECT_NE(out.find("game: SkillShot mechanics"), std::string::npos) << out;
  EXPECT_NE(out.find("DuelTime 4,"), std::string::npos) << out;
  EXPECT_NE(out.find("in steps of 25"), std::string::npos) << out;
  for (const char* warning :
       {"GameConfig.GamePlay.DuelTime should be a number; the shipped value is kept",
        "GameConfig.GamePlay.InputMechanics should be one of the names",
        "unknown key GameConfig.GamePlay.DuelTimee; ignored"})
    EXPECT_NE(err.find(warning), std::string::npos) << warning << "\n" << err;
}

TEST_F(DuelSim, SlicesRunByGnuParallelMergeIntoTheSingleRunsReport) {
  ASSERT_EQ(ExitCode(std::system("parallel --version >/dev/null 2>&1")), 0)
      << "GNU parallel is not installed (tools/install-deps.sh installs it)";
  const fs::path one = dir.path() / "one", parts = dir.path() / "parts";
  fs::create_directories(one);
  fs::create_directories(parts);
  const std::string args = "--levels 36 --threads 1 --seed 8 --autoplay shoot=late";
  // The single run and the three slices at once: GNU parallel runs the slices, as on a host.
  const std::string all =
      "( " +
      SimCommand(args + " --csv " + Quote(one / "r.csv") + " --chart " + Quote(one / "r.png"),
                 one) +
      " & cd " + Quote(parts) + " && parallel --will-cite --halt now,fail=1 " + Quote(SimBinary()) +
      " " + args + " --shard {}/3 --out part{}.json '>' out{}.txt ::: 1 2 3 & wait )";
  ASSERT_EQ(ExitCode(std::system(all.c_str())), 0) << ReadFile(one / "err.txt");
  const std::string merge = "cd " + Quote(parts) + " && " +
                            SimCommand(
                                "merge part3.json part1.json part2.json --csv m.csv "
                                "--chart m.png",
                                parts);
  ASSERT_EQ(ExitCode(std::system(merge.c_str())), 0) << ReadFile(parts / "err.txt");
  const std::string single = ReadFile(one / "out.txt"), merged = ReadFile(parts / "out.txt");
  EXPECT_NE(single.find("36 levels at tables 2, 3, 4, seed 8, 1 threads"), std::string::npos);
  EXPECT_EQ(WithoutSpeed(merged), WithoutSpeed(single));
  EXPECT_EQ(CsvWithoutSpeed(parts / "m.csv"), CsvWithoutSpeed(one / "r.csv"));
  EXPECT_EQ(ReadFile(parts / "m.png"), ReadFile(one / "r.png"));
  // Each slice reports its own share.
  EXPECT_NE(ReadFile(parts / "out2.txt").find("12 levels at tables"), std::string::npos);

  // Parts that do not make up one run are refused, and so are bad slices.
  const std::string sim = Quote(SimBinary());
  ASSERT_EQ(ExitCode(std::system(("cd " + Quote(parts) + " && " + sim +
                                  " --levels 3 --threads 1 --seed 9 --autoplay shoot=late "
                                  "--shard 2/3 --out other.json >/dev/null")
                                     .c_str())),
            0);
  std::ofstream(parts / "junk.json") << "{\"format\": 3}";
  // Parts are outside input: values no slice writes are refused, not trusted.
  const nlohmann::json part1 = nlohmann::json::parse(ReadFile(parts / "part1.json"));
  auto tampered = [&](const char* file, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json j = part1;
    change(j);
    std::ofstream(parts / file) << j.dump();
  };
  tampered("many.json", [](nlohmann::json& j) { j["levels"] = 1'000'000'000'000; });
  tampered("huge-bet.json", [](nlohmann::json& j) { j["values"]["minimumBetAmount"] = 1e300; });
  tampered("negative-shard.json", [](nlohmann::json& j) { j["shard"] = -1; });
  {
    nlohmann::json j = part1;
    j["overrides"] = "NESTED";
    std::string text = j.dump();
    text.replace(text.find("\"NESTED\""), 8, std::string(200'000, '[') + std::string(200'000, ']'));
    std::ofstream(parts / "deep.json") << text;
  }
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"merge part1.json part2.json", "shard 3/3 is missing"},
      {"merge part1.json part2.json part2.json part3.json", "shard 2/3 is given twice"},
      {"merge part1.json other.json part3.json", "is a part of another run"},
      {"merge part1.json junk.json", "is not a part written by duel-sim --shard"},
      {"merge part1.json nothing.json", "cannot read 'nothing.json'"},
      {"merge part1.json deep.json",
       "'deep.json' is not a part written by duel-sim --shard: "
       "it is nested more than 64 levels deep"},
      {"merge part1.json many.json", "\"levels\" is not a whole number from 1 to 100000000"},
      {"merge part1.json huge-bet.json", "\"minimumBetAmount\" is not a whole number"},
      {"merge part1.json negative-shard.json", "\"shard\" is not a whole number from 1 to 3"},
      {"merge", "parts is required"},
      {"merge --bogus", "The following argument was not expected: --bogus"},
      {"--levels 10 --shard 4/3 --out x.json", "--shard takes K/N"},
      {"--levels 10 --shard 1/3", "--shard needs --out"},
  };
  for (const Case& c : cases) {
    const std::string command = "cd " + Quote(parts) + " && " + SimCommand(c.args, parts);
    EXPECT_EQ(ExitCode(std::system(command.c_str())), 2) << c.args;
    EXPECT_NE(ReadFile(parts / "err.txt").find(c.message), std::string::npos)
        << c.args << ": " << ReadFile(parts / "err.txt");
  }
}

}  // namespace
