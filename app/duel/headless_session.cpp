#include "headless_session.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/automation/autoplay_bot.h"
#include "content/automation/game_tracer.h"
#include "content/content.h"
#include "engine/backends/null/headless_runner.h"
#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/platform/trace.h"
#include "src/storage/storage_manager.h"

namespace duel_app {

namespace {

// The --config file: {"GameConfig": {...}, "GameSettings": {...}}, each a merge patch over the
// asset of that type. Anything else is refused before the game starts.
bool ReadOverrides(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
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

}  // namespace

int RunHeadlessSession(const SessionOptions& options) {
  nlohmann::json overrides = nlohmann::json::object();
  std::string error;
  if (!options.configFile.empty() && !ReadOverrides(options.configFile, overrides, error)) {
    std::fprintf(stderr, "duel: %s\n", error.c_str());
    return 2;
  }
  if (!options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
      std::fprintf(stderr, "duel: cannot create the data folder '%s': %s\n",
                   options.dataDir.string().c_str(), ec.message().c_str());
      return 2;
    }
  }

  engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.persistentDataPath = options.dataDir;
  worldOptions.logToStderr = options.verbose;
  engine::World world(worldOptions);
  if (!options.verbose)
    world.log().AddSink([](const engine::LogLine& line) {
      if (line.level != engine::LogLevel::Info)
        std::fprintf(stderr, "[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
    });
  if (!options.traceFile.empty() && !world.Service<engine::Trace>().Open(options.traceFile)) {
    std::fprintf(stderr, "duel: cannot write the trace to '%s'\n",
                 options.traceFile.string().c_str());
    return 2;
  }
  world.assets().SetOverrides(overrides);

  content::GameTracer& tracer = content::GameTracer::Install(world);
  content::RegisterContent(world);
  world.LoadScene(content::names::kGameScene);
  tracer.SceneLoaded();

  std::unique_ptr<content::AutoplayBot> bot;
  if (options.autoplay)
    bot = std::make_unique<content::AutoplayBot>(world, *options.autoplay, options.seed);
  engine::HeadlessOptions run;
  run.speed = options.speed;
  run.maxSeconds = options.maxSeconds;
  engine::HeadlessRunner runner(world, run);
  if (bot)
    runner.SetFrameCallback([&bot](engine::World&) {
      bot->Tick();
      return true;
    });
  const long frames = runner.Run();
  if (!world.quitRequested()) world.Quit();

  int money = 0;
  if (!TessalySDKSlim::StorageManager::IsInstanceNull())
    money = TessalySDKSlim::StorageManager::Instance()->PlayerMoney();
  std::printf("duel: %ld frames, %.2f simulated seconds", frames, world.time().time);
  if (bot) std::printf(", %d levels finished (%d won)", bot->levelsFinished(), bot->levelsWon());
  std::printf(", money %d", money);
  if (!options.traceFile.empty()) std::printf(", trace %s", options.traceFile.string().c_str());
  std::printf("\n");
  world.Service<engine::Trace>().Close();

  if (bot && bot->spec().HasTarget() && !bot->finished()) {
    std::fprintf(stderr, "duel: the autoplay did not finish (%s) within %.0f simulated seconds\n",
                 content::ToString(bot->spec()).c_str(), options.maxSeconds);
    return 3;
  }
  return 0;
}

}  // namespace duel_app
