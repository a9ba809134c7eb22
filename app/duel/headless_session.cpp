#include "headless_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/automation/autoplay_bot.h"
#include "content/automation/game_tracer.h"
#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/backends/null/headless_runner.h"
#include "engine/core/world.h"
#include "engine/media/http.h"
#include "engine/platform/assets.h"
#include "engine/platform/prefs.h"
#include "engine/platform/trace.h"
#include "engine/services/remote_config.h"
#include "src/remote/remote_settings_manager.h"
#include "src/storage/date_time.h"
#include "src/storage/local_clock.h"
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

// The store's and the remote configuration's "now": the simulated calendar of this launch,
// moved on by the world's unscaled time.
void UseSimulatedClock(engine::World& world) {
  using TessalySDKSlim::DateTime;
  // Each launch on a data folder is a new day, as if the player came back daily; the launch
  // count is read before the store counts this one.
  const int launches = world.prefs().GetInt("GameLaunchCount", 0);
  const DateTime start = DateTime::Parse(kSimulatedStart)->AddSeconds(86400.0 * launches);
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

// Blocks until every HTTP request in flight has posted its completion (HTTP is the only
// background work that posts to the main thread), so it is delivered at the start of the next
// frame whatever the threads' timing. A request still running after `limit` of real time (a
// server that does not answer) is no longer waited for: the game goes on without it, as on a
// device, and its own time-outs run; `abandoned` counts the requests given up on.
void AwaitBackground(engine::World& world, std::chrono::seconds limit, std::size_t& abandoned) {
  engine::Http* http = world.FindService<engine::Http>();
  if (!http) return;
  abandoned = std::min(abandoned, http->Pending());  // given-up ones may have ended meanwhile
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (http->Pending() > world.mainThread()->Pending() + abandoned) {
    if (std::chrono::steady_clock::now() > deadline) {
      abandoned = http->Pending() - std::min(http->Pending(), world.mainThread()->Pending());
      world.log().Warning("duel: a background request is still running after " +
                          std::to_string(limit.count()) +
                          " s; the game goes on without waiting for it (the run may not "
                          "repeat exactly)");
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

}  // namespace

int RunHeadlessSession(const SessionOptions& options) {
  nlohmann::json overrides = nlohmann::json::object();
  std::string error;
  if (!options.configFile.empty() && !ReadOverrides(options.configFile, overrides, error)) {
    std::fprintf(stderr, "duel: %s\n", error.c_str());
    return 2;
  }
  if (const std::string& url = options.remoteConfigUrl;
      !url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 &&
      url.rfind("file://", 0) != 0) {
    std::fprintf(stderr,
                 "duel: --remote-config takes an http://, https:// or file:// address, not '%s'\n",
                 url.c_str());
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
  if (options.simulatedClock) UseSimulatedClock(world);
  if (!options.remoteConfigUrl.empty())
    TessalySDKSlim::RemoteSettingsManager::SetRemoteConfigUrl(options.remoteConfigUrl);
  std::unique_ptr<FrameWriter> frameWriter;
  if (options.frames && !(frameWriter = FrameWriter::Create(world, *options.frames, error))) {
    std::fprintf(stderr, "duel: %s%s\n", error.c_str(),
                 options.frames->optional ? "; playing on without frames" : "");
    if (!options.frames->optional) return 2;
  }

  // The tracer (and its per-frame polling) only when there is a trace to write.
  content::GameTracer* tracer =
      options.traceFile.empty() ? nullptr : &content::GameTracer::Install(world);
  // Nobody hears a headless run: sources keep time without their samples being summed.
  world.Service<engine::Audio>().SetMixing(false);
  content::RegisterContent(world);
  // The game starts in the start scene, whose loading screen loads the game scene.
  world.LoadScene(content::names::kStartScene);
  if (tracer) tracer->SceneLoaded();

  std::unique_ptr<content::AutoplayBot> bot;
  if (options.autoplay)
    bot = std::make_unique<content::AutoplayBot>(world, *options.autoplay, options.seed);
  engine::HeadlessOptions run;
  run.speed = options.speed;
  run.maxSeconds = options.maxSeconds;
  std::size_t abandonedRequests = 0;
  auto afterFrame = [&bot, &frameWriter, &abandonedRequests](engine::World& w) {
    if (frameWriter) frameWriter->AfterFrame();
    AwaitBackground(w, std::chrono::seconds(2), abandonedRequests);
    if (bot) bot->Tick();
    return true;
  };
  long frames = 0;
  if (options.runFrames) {
    frames = options.runFrames(world, afterFrame);
  } else {
    engine::HeadlessRunner runner(world, run);
    runner.SetFrameCallback(afterFrame);
    frames = runner.Run();
  }
  if (!world.quitRequested()) world.Quit();

  int money = 0;
  if (!TessalySDKSlim::StorageManager::IsInstanceNull())
    money = TessalySDKSlim::StorageManager::Instance()->PlayerMoney();
  std::printf("duel: %ld frames, %.2f simulated seconds", frames, world.time().time);
  if (bot) std::printf(", %d levels finished (%d won)", bot->levelsFinished(), bot->levelsWon());
  std::printf(", money %d", money);
  if (!options.traceFile.empty()) std::printf(", trace %s", options.traceFile.string().c_str());
  if (frameWriter)
    std::printf(", %d PNG frames in %s", frameWriter->written(),
                frameWriter->folder().string().c_str());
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
