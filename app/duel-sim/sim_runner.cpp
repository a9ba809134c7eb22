#include "app/duel-sim/sim_runner.h"
#include "app/duel_product.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "app/duel-sim/level_observer.h"
#include "app/duel-sim/run_folder.h"
#include "game/automation/autoplay_bot.h"
#include "game/automation/headless_run.h"
#include "game/scenes/content.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio.h"
#include "engine/backends/null/headless_runner.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/platform/assets.h"
#include "engine/platform/log.h"
#include "game/duel/game_config.h"
#include "sdk/storage/date_time.h"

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
// Limits the distinct texts kept per unit, while `problemCount` counts every line: seven identical
// warnings count as 7 but keep one text.
constexpr std::size_t kProblemsKept = 5;

// Where the worlds' data folders go: under $TMPDIR when it is set, else in memory when the
// system has a shared-memory folder (the worlds' stores and records are thrown away after
// each unit, so writing them to a disk and syncing them is wasted), else under /tmp.
fs::path DataFoldersRoot(std::error_code& ec) {
  const char* tmpdir = std::getenv("TMPDIR");
  if (!(tmpdir && *tmpdir)) {
    const fs::path shm = "/dev/shm";
    std::error_code shmError;
    if (fs::is_directory(shm, shmError) && access(shm.c_str(), W_OK | X_OK) == 0) return shm;
  }
  return fs::temp_directory_path(ec);
}

std::string MechanicsName(eMechanics m) {
  return m == eMechanics::SkillShot ? "SkillShot" : "Random";
}

void RunUnit(const SimOptions& options, const WorkUnit& unit, const fs::path& dataDir,
             std::atomic<std::int64_t>& done, const std::atomic<bool>& stop, UnitOutcome& out,
             GameValues* values) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);

  engine::WorldOptions worldOptions = duel_app::DuelWorldOptions();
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
  content::UseSimulatedCalendar(world, *TessalySDKSlim::DateTime::Parse(kCalendarStart));

  LevelObserver& observer = LevelObserver::Install(world);
  observer.humanBullets = options.humanBullets;
  observer.onLevel = [&out, &done](const LevelResult& r) {
    out.levels.push_back(r);
    done.fetch_add(1, std::memory_order_relaxed);
  };
  // Nobody hears a simulation: sources keep time without their samples being summed.
  world.Service<engine::Audio>().SetMixing(false);
  // Nobody sees one either: a fallen body is only a picture once the hit is dealt, and no
  // rule reads the physics (a hit is decided by the rules, the one ray cast throws its hit
  // away, and the chamber triggers only pick which bullet the shot's flash starts from).
  engine::Physics& physics = world.Service<engine::Physics>();
  physics.SetRagdollsFall(options.fallingRagdolls);
  physics.SetStepping(options.fallingRagdolls);
  // Nor does any rule read the characters' and guns' animated poses (their states, times and
  // clip events go on): only the stepped physics, which moves the guns with the hands, does.
  world.Service<engine::AnimationSystem>().SetPosing(options.fallingRagdolls);
  content::RegisterContent(world);
  // As the game starts: the start scene's loading screen loads the game scene.
  world.LoadScene(content::names::kStartScene);
  const GameConfig* config = values ? GameConfig::Instance() : nullptr;
  if (config) {
    const GamePlayVariablesEditor& gamePlay = config->GamePlay;
    values->mechanics = MechanicsName(gamePlay.InputMechanics);
    values->barellSpinSpeed = gamePlay.BarellSpinSpeed;
    values->barellSpinSpeedDecrement = gamePlay.BarellSpinSpeedDecrement;
    values->duelTime = gamePlay.DuelTime;
    values->minimumBetAmount = gamePlay.MinimumBetAmount;
    values->addAmount = gamePlay.AddAmount;
    values->initialMoney = gamePlay.InitialMoney;
  }

  content::AutoplayPlan play = options.play;
  play.levels = unit.levels;
  play.wins = 0;
  play.table = unit.table;
  content::AutoplayBot bot(world, play, unit.seed);

  engine::HeadlessOptions run;  // the frame length of duel --headless, as fast as it goes
  run.maxSeconds = kCapSecondsBase + kCapSecondsPerLevel * unit.levels;
  engine::HeadlessRunner runner(world, run);
  std::size_t abandonedRequests = 0;
  runner.SetFrameCallback([&bot, &observer, &stop, &abandonedRequests](engine::World& w) {
    content::AwaitBackground(w, std::chrono::seconds(2), abandonedRequests, "duel-sim");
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

// Levels come out in plan order, whichever thread finished first.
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

// A floating-point sum depends on the order of its terms; adding in plan order keeps the figure
// repeatable.
double RunOutcome::SimulatedSeconds() const {
  double s = 0;
  for (const UnitOutcome& u : outcomes) s += u.simulatedSeconds;
  return s;
}

// Counts the levels planned for this slice without playing any, unlike LevelsDone. Ten levels over
// three tables make units of 4, 3 and 3, so a slice holding only the first gives 4.
std::int64_t LevelsPlayed(const SimOptions& options) {
  const std::vector<WorkUnit> units =
      PlanUnits(options.levels, TablesOf(options.play), options.seed);
  std::int64_t n = 0;
  for (std::size_t i = 0; i < units.size(); ++i)
    if (options.Plays(i)) n += units[i].levels;
  return n;
}

bool RunSimulation(const SimOptions& options, std::atomic<std::int64_t>& done,
                   const std::atomic<bool>& stop, RunOutcome& outcome, std::string& error) {
  outcome = {};
  outcome.units = PlanUnits(options.levels, TablesOf(options.play), options.seed);
  outcome.outcomes.resize(outcome.units.size());

  std::error_code ec;
  const fs::path root = DataFoldersRoot(ec);
  if (ec) {
    error = "no temporary folder: " + ec.message();
    return false;
  }
  // Removed when the run ends, interrupted or not; what a killed run left goes here too.
  const RunFolder folder(root);
  if (!folder.ok()) {
    error = folder.error();
    return false;
  }
  const fs::path& temp = folder.path();

  const auto started = std::chrono::steady_clock::now();
  std::vector<std::size_t> mine;
  for (const std::size_t i : DispatchOrder(outcome.units))
    if (options.Plays(i)) mine.push_back(i);
  // The game's values come from the first unit of the plan this slice plays, whichever
  // thread gets to it first.
  if (!mine.empty()) outcome.valuesUnit = *std::min_element(mine.begin(), mine.end());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (;;) {
      const std::size_t k = next.fetch_add(1);
      if (k >= mine.size() || stop.load()) return;
      const std::size_t i = mine[k];
      const fs::path dataDir = temp / ("unit-" + std::to_string(i));
      RunUnit(options, outcome.units[i], dataDir, done, stop, outcome.outcomes[i],
              i == outcome.valuesUnit ? &outcome.values : nullptr);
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
  return true;
}

}  // namespace duel_sim
