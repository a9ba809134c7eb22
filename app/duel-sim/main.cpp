// duel-sim: the balance simulator. Plays many levels of the real game headless (the game
// scene, its managers, rules and routines, played by the autoplay bot through the UI, as
// `duel --headless --autoplay` does), one world per thread on every core, and reports the odds
// per table size: win and loss shares with their confidence intervals, rounds, draws and the
// expected value of a bet.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/duel-sim/chart.h"
#include "app/duel-sim/chart_titles.h"
#include "app/duel-sim/progress_bar.h"
#include "app/duel-sim/report.h"
#include "app/duel-sim/sim_part.h"
#include "app/duel-sim/sim_runner.h"
#include "app/usage.h"
#include "game/automation/autoplay_plan.h"
#include "game/automation/headless_run.h"

namespace {

// Set by the signal handler and passed to RunSimulation, which runs on another thread, hence
// atomic.
std::atomic<bool> g_stop{false};

// Does nothing but store the flag, because a signal handler may not print, lock or allocate.
extern "C" void OnInterrupt(int) {
  g_stop.store(true);
}

// Returns 2 so that callers can print the message and leave with the failure code in one
// statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "duel-sim: %s\n", message.c_str());
  return 2;
}

// "K/N" with 1 <= K <= N: the slice's 0-based index and the count.
bool ParseShard(const std::string& text, int& index, int& count) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  try {
    std::size_t a = 0, b = 0;
    const int k = std::stoi(text.substr(0, slash), &a);
    const int n = std::stoi(text.substr(slash + 1), &b);
    // std::stoi stops at the first character that is not part of the number, so a and b are
    // compared with the full lengths of the two halves. "3/8" has slash 1, a 1 and b 1 and gives
    // index 2, count 8; "3x/8" has slash 2 but a 1 and is refused. An empty or overflowing half
    // throws, which the catch turns into false. The outputs are written only on success.
    if (a != slash || b != text.size() - slash - 1 || k < 1 || n < 1 || k > n ||
        n > duel_sim::kMaxShards)
      return false;
    index = k - 1;
    count = n;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Prints the report and the game's problems, writes the CSV and the chart; the exit code.
int Finish(const duel_sim::Report& report, const duel_sim::RunOutcome& outcome,
           const std::string& csvFile, const std::string& chartFile) {
  std::string error;
  std::fputs(duel_sim::TextReport(report).c_str(), stdout);
  // Flushed before anything goes to stderr, so that the report comes first when both streams end
  // in the same place.
  std::fflush(stdout);

  // The game's own warnings and errors, once per distinct text.
  std::int64_t problems = 0;
  // Holds at most five distinct texts in the order they were met, while `problems` adds up each
  // unit's full count. The number printed can therefore be much larger than the list below it.
  std::vector<std::string> seen;
  for (const duel_sim::UnitOutcome& u : outcome.outcomes) {
    problems += u.problemCount;
    for (const std::string& p : u.problems)
      if (seen.size() < 5 && std::find(seen.begin(), seen.end(), p) == seen.end())
        seen.push_back(p);
  }
  if (problems > 0) {
    std::fprintf(stderr, "duel-sim: the game logged %lld warnings and errors, among them:\n",
                 static_cast<long long>(problems));
    for (const std::string& p : seen) std::fprintf(stderr, "  %s\n", p.c_str());
  }

  // A file that cannot be written is reported but does not stop the rest: after a failed CSV the
  // chart is still tried, and the code is returned at the end.
  int exitCode = 0;
  if (!csvFile.empty() && !duel_sim::WriteTextFile(csvFile, duel_sim::CsvReport(report), error)) {
    std::fprintf(stderr, "duel-sim: %s\n", error.c_str());
    exitCode = 2;
  }
  if (!chartFile.empty()) {
    std::string warning;
    if (!duel_sim::WriteChart(
            report.groups,
            duel_sim::ChartTitle(report.values.mechanics, report.play,
                                 report.values.minimumBetAmount, report.LevelsDone()),
            chartFile, error, warning)) {
      std::fprintf(stderr, "duel-sim: %s\n", error.c_str());
      exitCode = 2;
    }
    // A warning, such as a chart drawn without text, leaves the exit code alone.
    if (!warning.empty()) std::fprintf(stderr, "duel-sim: %s\n", warning.c_str());
  }
  // The order of these returns ranks the outcomes: an interrupted run gives 130 (the shell's 128 +
  // 2 for SIGINT), then stuck worlds give 3, and only then does a failed file's 2 show. A run with
  // a stuck world and a failed CSV returns 3, with both messages printed.
  if (report.interrupted) return 130;
  if (report.stuckUnits > 0) {
    std::fprintf(stderr, "duel-sim: the bot did not finish its levels in %lld worlds\n",
                 static_cast<long long>(report.stuckUnits));
    return 3;
  }
  return exitCode;
}

// duel-sim merge PART... : the report of the run whose slices the parts hold.
int Merge(int argc, char** argv) {
  CLI::App app{"duel-sim merge: the report of a run played in slices (duel-sim --shard K/N)"};
  app.name("duel-sim merge");
  std::vector<std::string> files;
  std::string csvFile, chartFile;
  // Required, but checked after the parse: the option library checks what is required before
  // what is unknown, and would answer a mistyped option with "parts is required".
  app.add_option("parts", files, "the parts written by every slice (--out), in any order");
  app.add_option("--csv", csvFile, "also write the report as CSV to this file");
  app.add_option("--chart", chartFile, "write a PNG bar chart of win share and EV per table");
  // A value here is the exit code of a program that has to end now; an empty optional means go on.
  if (const std::optional<int> exit = app_usage::Parse(app, argc, argv, "duel-sim merge"))
    return *exit;
  if (files.empty()) return app_usage::UsageError("duel-sim merge", "parts is required");
  std::string error;
  // The outputs are tried before the parts are read, so a bad path is reported at once.
  for (const std::string& file : {csvFile, chartFile})
    if (!file.empty() && !duel_sim::CheckWritable(file, error)) return Fail(error);
  // Sized up front so that parts[i] comes from files[i]; MergeParts names the files in its
  // messages by that index.
  std::vector<duel_sim::Part> parts(files.size());
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!duel_sim::ReadPart(files[i], parts[i], error)) return Fail(error);
  duel_sim::RunSettings settings;
  duel_sim::RunOutcome outcome;
  if (!duel_sim::MergeParts(parts, files, settings, outcome, error)) return Fail(error);
  return Finish(duel_sim::MakeReport(settings.options, settings.configFile, outcome), outcome,
                csvFile, chartFile);
}

}  // namespace

int main(int argc, char** argv) {
  // Dropping one argument puts "merge" in the program-name position, so the parser in Merge sees
  // only what follows it.
  if (argc > 1 && std::string(argv[1]) == "merge") return Merge(argc - 1, argv + 1);
  CLI::App app{"duel-sim: the balance simulator (the real game, headless, on every core)"};
  std::int64_t levels = 0;
  // hardware_concurrency() may return 0 when the count is unknown; the maximum keeps at least one
  // worker.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::uint64_t seed = 1;
  std::string configFile, autoplay, csvFile, chartFile, shard, outFile;
  // -1 stands for "not given", since 0 is a valid number of bullets. Only a value from 0 up is
  // copied into the options further down.
  int humanBullets = -1;
  bool fallingRagdolls = false;
  // Required, but checked after the parse (as merge's parts are).
  auto* levelsOption =
      app.add_option("--levels", levels,
                     "levels to play (a level: from its load to a win or a loss) (required)")
          ->check(CLI::Range(std::int64_t{1}, duel_sim::kMaxLevels));
  app.add_option("--threads", threads, "worker threads, one world each (default: every core)")
      ->check(CLI::Range(1, duel_sim::kMaxThreads));
  app.add_option("--seed", seed, "seed of the run; each world's seed is derived from it")
      ->transform(app_usage::WholeNumber());
  app.add_option("--config", configFile,
                 "JSON overrides of the assets: {\"GameConfig\": {...}, \"GameSettings\": {...}}");
  app.add_option("--autoplay", autoplay,
                 "the bot's play: table=2|3|4 (default: every size),bet=B,"
                 "shoot=random|perfect|late|never,claim=yes|no");
  app.add_option("--csv", csvFile, "also write the report as CSV to this file");
  app.add_option("--chart", chartFile, "write a PNG bar chart of win share and EV per table");
  app.add_option("--human-bullets", humanBullets,
                 "what-if for the table templates: the player's gun holds N bullets (the chance "
                 "mechanics' hit chance is N/6)")
      ->check(CLI::Range(0, 6));
  app.add_option("--shard", shard,
                 "play only slice K of N of the run (K/N), for putting together with "
                 "'duel-sim merge'; needs --out");
  app.add_option("--out", outFile, "write this run's (or slice's) results to this JSON file");
  app.add_flag(
      "--falling-ragdolls", fallingRagdolls,
      "step the physics and the fallen participants' ragdolls and write the animated poses as "
      "duel does (slower; the results are the same)");
  app.footer(
      "duel-sim merge PART... [--csv FILE] [--chart FILE.png]: the report of a run played in "
      "slices, from the parts of all its slices");
  if (const std::optional<int> exit = app_usage::Parse(app, argc, argv, "duel-sim")) return *exit;
  if (levelsOption->count() == 0) return app_usage::UsageError("duel-sim", "--levels is required");

  duel_sim::SimOptions options;
  options.levels = levels;
  options.threads = threads;
  options.seed = seed;
  options.fallingRagdolls = fallingRagdolls;
  if (humanBullets >= 0) options.humanBullets = humanBullets;
  // Without --shard the index and count keep the defaults of SimOptions.
  if (!shard.empty() && !ParseShard(shard, options.shardIndex, options.shardCount))
    return app_usage::UsageError("duel-sim", "--shard takes K/N with 1 <= K <= N: " + shard);
  if (!shard.empty() && outFile.empty())
    return app_usage::UsageError("duel-sim", "--shard needs --out FILE for its results");
  std::string error;
  std::vector<std::string> warnings;
  if (!configFile.empty() &&
      !content::ReadConfigOverrides(configFile, options.overrides, error, warnings))
    return Fail(error);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "duel-sim: warning: %s\n", warning.c_str());
  if (!autoplay.empty()) {
    if (!content::ParseAutoplayPlan(autoplay, options.play, error))
      return app_usage::UsageError("duel-sim", error);
    if (options.play.levels > 0 || options.play.wins > 0)
      return app_usage::UsageError(
          "duel-sim", "--autoplay takes no levels= or wins=: --levels sets how many are played");
  }
  // A report that cannot be written is found now, not after the whole run.
  for (const std::string& file : {csvFile, chartFile, outFile})
    if (!file.empty() && !duel_sim::CheckWritable(file, error)) return Fail(error);

  // Installed only after all arguments and files have been checked; until then an interrupt ends
  // the process in the default way.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  std::atomic<std::int64_t> done{0};
  duel_sim::DoneSignal finished;
  duel_sim::RunOutcome outcome;
  bool started = false;
  // The simulation gets its own thread so that this one can draw. `started`, `outcome` and `error`
  // are plain variables written over there, so they may be read here only after the join. Set()
  // must follow RunSimulation whatever it returns, or the wait below would not end.
  std::thread run([&] {
    started = duel_sim::RunSimulation(options, done, g_stop, outcome, error);
    finished.Set();
  });
  duel_sim::ProgressBar progress;
  const std::int64_t toPlay = duel_sim::LevelsPlayed(options);
  const auto t0 = std::chrono::steady_clock::now();
  // The callback reads just the atomic counter and the clock, not the outcome, which is still
  // being filled.
  duel_sim::WaitWithProgress(finished, progress.enabled(), std::chrono::milliseconds(100), [&] {
    progress.Draw(done.load(), toPlay,
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  });
  // Joining makes the thread's writes visible here, and it must happen before any return, because
  // destroying a joinable std::thread terminates the program.
  run.join();
  progress.Clear();
  if (!started) return Fail(error);

  if (!outFile.empty() &&
      !duel_sim::WritePart(outFile, {options, autoplay, configFile}, outcome, error)) {
    // Called for its message alone. The results of a long run would be lost with the part, so the
    // report, CSV and chart are still produced, and the exit code is 2 whatever Finish returns.
    Fail(error);
    Finish(duel_sim::MakeReport(options, configFile, outcome), outcome, csvFile, chartFile);
    return 2;
  }
  return Finish(duel_sim::MakeReport(options, configFile, outcome), outcome, csvFile, chartFile);
}
