#include "app/duel-sim/sim_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/duel-sim/level_observer.h"
#include "content/automation/autoplay_bot.h"
#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/backends/null/headless_runner.h"
#include "engine/core/world.h"
#include "engine/media/http.h"
#include "engine/platform/assets.h"
#include "engine/platform/log.h"
#include "engine/services/remote_config.h"
#include "src/framework/game_config.h"
#include "src/storage/date_time.h"
#include "src/storage/local_clock.h"

namespace duel_sim {

namespace {

namespace fs = std::filesystem;

// Simulated seconds a unit may take per level before it counts as stuck (a level takes about
// twenty; the cap only ends a bot that can no longer make progress).
constexpr double kCapSecondsPerLevel = 600;
constexpr double kCapSecondsBase = 300;

// Every world's calendar starts here (the store's dates and the remote configuration's clock),
// so that the same seed gives the same game whatever the day.
constexpr const char* kCalendarStart = "2025-01-01 09:00:00";
constexpr std::size_t kProblemsKept = 5;

void UseSimulatedClock(engine::World& world) {
  using TessalySDKSlim::DateTime;
  const DateTime start = *DateTime::Parse(kCalendarStart);
  engine::World* w = &world;
  world.Service<TessalySDKSlim::LocalClock>().SetSource(
      [w, start] { return start.AddSeconds(w->time().unscaledTime); });
  const std::int64_t unixTicks = start.Ticks - DateTime::FromParts(1970, 1, 1)->Ticks;
  world.Service<engine::services::RemoteConfig>().SetClock([w, unixTicks] {
    const auto micros = std::chrono::microseconds(
        unixTicks / 10 + static_cast<std::int64_t>(w->time().unscaledTime * 1e6));
    return engine::services::WallTime(
        std::chrono::duration_cast<engine::services::WallTime::duration>(micros));
  });
}

// Waits until every HTTP request in flight has posted its completion, so that it lands in the
// same frame on every run (HTTP is the only background work that posts to the main thread). A
// request that takes longer than `limit` of real time is given up on, as duel --headless does:
// the game goes on without it and its own time-outs run; `abandoned` counts those requests.
void AwaitBackground(engine::World& world, std::chrono::seconds limit, std::size_t& abandoned) {
  engine::Http* http = world.FindService<engine::Http>();
  if (!http) return;
  abandoned = std::min(abandoned, http->Pending());
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (http->Pending() > world.mainThread()->Pending() + abandoned) {
    if (std::chrono::steady_clock::now() > deadline) {
      abandoned = http->Pending() - std::min(http->Pending(), world.mainThread()->Pending());
      world.log().Warning("duel-sim: a background request is still running after " +
                          std::to_string(limit.count()) + " s; the run may not repeat exactly");
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

std::string MechanicsName(eMechanics m) {
  return m == eMechanics::SkillShot ? "SkillShot" : "Random";
}

void RunUnit(const SimOptions& options, const WorkUnit& unit, const fs::path& dataDir,
             std::atomic<std::int64_t>& done, const std::atomic<bool>& stop, UnitOutcome& out,
             GameValues* values) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);

  engine::WorldOptions worldOptions;
  worldOptions.seed = unit.seed;
  worldOptions.persistentDataPath = dataDir;
  worldOptions.logToStderr = false;
  engine::World world(worldOptions);
  world.log().AddSink([&out](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Info) return;
    ++out.problemCount;
    const std::string text = std::string(engine::LogLevelName(line.level)) + ": " + line.text;
    if (out.problems.size() < kProblemsKept &&
        std::find(out.problems.begin(), out.problems.end(), text) == out.problems.end())
      out.problems.push_back(text);
  });
  world.assets().SetOverrides(options.overrides);
  UseSimulatedClock(world);

  LevelObserver& observer = LevelObserver::Install(world);
  observer.humanBullets = options.humanBullets;
  observer.onLevel = [&out, &done](const LevelResult& r) {
    out.levels.push_back(r);
    done.fetch_add(1, std::memory_order_relaxed);
  };
  // Nobody hears a simulation: sources keep time without their samples being summed.
  world.Service<engine::Audio>().SetMixing(false);
  content::RegisterContent(world);
  // As the game starts: the start scene's loading screen loads the game scene.
  world.LoadScene(content::names::kStartScene);
  const GameConfig* config = values ? GameConfig::Instance() : nullptr;
  if (config) {
    const GamePlayVariablesEditor& play = config->GamePlay;
    values->mechanics = MechanicsName(play.InputMechanics);
    values->barellSpinSpeed = play.BarellSpinSpeed;
    values->barellSpinSpeedDecrement = play.BarellSpinSpeedDecrement;
    values->duelTime = play.DuelTime;
    values->minimumBetAmount = play.MinimumBetAmount;
    values->addAmount = play.AddAmount;
    values->initialMoney = play.InitialMoney;
  }

  content::AutoplaySpec spec = options.spec;
  spec.levels = unit.levels;
  spec.wins = 0;
  spec.table = unit.table;
  content::AutoplayBot bot(world, spec, unit.seed);

  engine::HeadlessOptions run;  // the frame length of duel --headless, as fast as it goes
  run.maxSeconds = kCapSecondsBase + kCapSecondsPerLevel * unit.levels;
  engine::HeadlessRunner runner(world, run);
  std::size_t abandonedRequests = 0;
  runner.SetFrameCallback([&bot, &observer, &stop, &abandonedRequests](engine::World& w) {
    AwaitBackground(w, std::chrono::seconds(2), abandonedRequests);
    bot.Tick();
    observer.Poll();
    return !stop.load(std::memory_order_relaxed);
  });
  out.frames = runner.Run();
  observer.Poll();
  out.simulatedSeconds = world.time().time;
  out.stuck = !bot.finished() && !stop.load();
  out.templateHumanBullets = observer.templateHumanBullets;

  if (!world.quitRequested()) world.Quit();
}

}  // namespace

std::vector<LevelResult> RunOutcome::AllLevels() const {
  std::vector<LevelResult> all;
  all.reserve(static_cast<std::size_t>(LevelsDone()));
  for (const UnitOutcome& u : outcomes) all.insert(all.end(), u.levels.begin(), u.levels.end());
  return all;
}

std::int64_t RunOutcome::LevelsDone() const {
  std::int64_t n = 0;
  for (const UnitOutcome& u : outcomes) n += static_cast<std::int64_t>(u.levels.size());
  return n;
}

std::int64_t RunOutcome::StuckUnits() const {
  return std::count_if(outcomes.begin(), outcomes.end(),
                       [](const UnitOutcome& u) { return u.stuck; });
}

long RunOutcome::Frames() const {
  long n = 0;
  for (const UnitOutcome& u : outcomes) n += u.frames;
  return n;
}

double RunOutcome::SimulatedSeconds() const {
  double s = 0;
  for (const UnitOutcome& u : outcomes) s += u.simulatedSeconds;
  return s;
}

bool ReadOverrides(const fs::path& file, nlohmann::json& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the config file '" + file.string() + "'";
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the config file '" + file.string() + "' is not a JSON object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "GameConfig" && it.key() != "GameSettings") {
      error = "the config file names '" + it.key() +
              "'; it may override \"GameConfig\" and \"GameSettings\"";
      return false;
    }
    if (!it.value().is_object()) {
      error = "the config file's \"" + it.key() + "\" is not an object";
      return false;
    }
  }
  out = std::move(j);
  return true;
}

bool RunSimulation(const SimOptions& options, std::atomic<std::int64_t>& done,
                   const std::atomic<bool>& stop, RunOutcome& outcome, std::string& error) {
  outcome = {};
  outcome.units = PlanUnits(options.levels, TablesOf(options.spec), options.seed);
  outcome.outcomes.resize(outcome.units.size());

  std::error_code ec;
  const fs::path root = fs::temp_directory_path(ec);
  std::string pattern = (root / "duel-sim-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder under '" + root.string() + "'";
    return false;
  }
  const fs::path temp = pattern;

  const auto started = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= outcome.units.size() || stop.load()) return;
      const fs::path dataDir = temp / ("unit-" + std::to_string(i));
      RunUnit(options, outcome.units[i], dataDir, done, stop, outcome.outcomes[i],
              i == 0 ? &outcome.values : nullptr);
      std::error_code removeError;
      fs::remove_all(dataDir, removeError);
    }
  };
  const int threads = std::max(1, options.threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  outcome.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  for (std::size_t i = 0; i < outcome.units.size(); ++i)
    if (const auto& bullets = outcome.outcomes[i].templateHumanBullets)
      outcome.values.templateHumanBullets.emplace(outcome.units[i].table, *bullets);
  outcome.interrupted = stop.load();
  fs::remove_all(temp, ec);
  return true;
}

}  // namespace duel_sim
