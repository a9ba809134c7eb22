// duel: the game. For now the headless runner with a smoke scene; the window, the game scene,
// the autoplay bot and the trace arrive with their own pieces.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "engine/backends/null/headless_runner.h"
#include "engine/core/world.h"
#include "prefs_command.h"

namespace {

// A tiny scene that proves the engine runs: a spinning node and a timed routine.
struct Spinner : engine::Component {
  void OnUpdate() override { node().Rotate({0, 90 * world().time().deltaTime, 0}); }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Revolver Duel"};
  bool headless = false;
  std::uint64_t seed = 1;
  std::string dataDir;
  double maxSeconds = 5;
  std::string speed = "max";
  app.add_flag("--headless", headless, "run without a window");
  app.add_option("--seed", seed, "random seed");
  app.add_option("--data-dir", dataDir, "persistent data folder");
  app.add_option("--max-seconds", maxSeconds, "simulated seconds to run");
  app.add_option("--speed", speed, "simulated seconds per real second, or 'max'");
  auto* prefs = app.add_subcommand("prefs", "print (or --clear) the preference store");
  std::string prefsDir;
  bool prefsClear = false;
  prefs->add_option("--data-dir", prefsDir, "persistent data folder")->required();
  prefs->add_flag("--clear", prefsClear, "delete every key");
  CLI11_PARSE(app, argc, argv);
  if (*prefs) return duel_app::RunPrefsCommand(prefsDir, prefsClear);

  engine::WorldOptions options;
  options.seed = seed;
  options.logToStderr = true;
  if (!dataDir.empty()) options.persistentDataPath = dataDir;
  engine::World world(options);
  world.RegisterScene("Smoke", [](engine::World& w) {
    w.CreateObject("Spinner").AddComponent<Spinner>();
  });
  world.LoadScene("Smoke");

  engine::HeadlessOptions run;
  run.maxSeconds = maxSeconds;
  run.speed = speed == "max" ? 0 : std::atof(speed.c_str());
  long frames = engine::HeadlessRunner(world, run).Run();
  std::printf("duel: headless smoke run, %ld frames, %.2f simulated seconds\n", frames,
              world.time().time);
  return 0;
}
