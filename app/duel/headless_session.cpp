#include "headless_session.h"
#include "app/duel_product.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/automation/autoplay_bot.h"
#include "game/automation/game_tracer.h"
#include "game/automation/headless_run.h"
#include "game/scenes/content.h"
#include "engine/audio/audio.h"
#include "engine/backends/null/headless_runner.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/assets.h"
#include "engine/platform/instance_lock.h"
#include "engine/platform/prefs.h"
#include "engine/core/trace.h"
#include "sdk/services/remote_config.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/date_time.h"
#include "game/duel/storage_manager.h"

namespace duel_app {

namespace {

// The store's and the remote configuration's "now": the simulated calendar of this launch.
void UseSimulatedClock(engine::World& world) {
  // Each launch on a data folder is a new day, as if the player came back daily; the launch
  // count is read before the store counts this one.
  const int launches = world.prefs().GetInt("GameLaunchCount", 0);
  content::UseSimulatedCalendar(
      world, TessalySDKSlim::DateTime::Parse(kSimulatedStart)->AddSeconds(86400.0 * launches));
}

}  // namespace

std::string RemoteConfigUrlProblem(const std::string& url) {
  if (url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
      url.rfind("file://", 0) == 0)
    return {};
  return "takes an http://, https:// or file:// address, not '" + url + "'";
}

int RunWindowOrHeadlessSession(const SessionOptions& options) {
  nlohmann::json overrides = nlohmann::json::object();
  std::string error;
  std::vector<std::string> warnings;
  if (!options.configFile.empty() &&
      !content::ReadConfigOverrides(options.configFile, overrides, error, warnings)) {
    std::fprintf(stderr, "duel: %s\n", error.c_str());
    return 2;
  }
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "duel: warning: %s\n", warning.c_str());
  if (const std::string problem = RemoteConfigUrlProblem(options.remoteConfigUrl);
      !problem.empty()) {
    std::fprintf(stderr, "duel: --remote-config %s\n", problem.c_str());
    return 2;
  }
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::AppInfo::DefaultPersistentDataPath(kProductName)
                              : options.dataDir;
  if (options.frames) {
    // Mesa keeps compiled shaders in ~/.cache by default: a headless run writes nothing
    // outside its data folder, and the few shaders of the offscreen frames compile quickly.
    // Set before any thread starts (setenv is not safe beside a getenv); a user's own
    // setting stays.
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    ::setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);
  }
  {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
      std::fprintf(stderr, "duel: cannot create the data folder '%s': %s\n",
                   dataDir.string().c_str(), ec.message().c_str());
      return 2;
    }
  }
  // Held until the world is gone: a second game on this folder would count launches and
  // write the store, the records and the downloads over this one's.
  engine::InstanceLock folderLock(dataDir);
  if (folderLock.result() == engine::InstanceLock::Result::HeldElsewhere) {
    std::string holder = folderLock.holderPid() > 0
                             ? " (process " + std::to_string(folderLock.holderPid()) + ")"
                             : std::string();
    std::fprintf(stderr, "duel: the data folder '%s' is in use by another duel%s\n",
                 dataDir.string().c_str(), holder.c_str());
    return 2;
  }
  if (folderLock.result() == engine::InstanceLock::Result::Failed)
    std::fprintf(stderr, "duel: playing without the data folder's lock: %s\n",
                 folderLock.error().c_str());

  engine::WorldOptions worldOptions = DuelWorldOptions();
  worldOptions.seed = options.seed;
  worldOptions.persistentDataPath = dataDir;
  worldOptions.logToStderr = options.verbose;
  engine::World world(worldOptions);
  if (!options.verbose)
    world.log().AddSink([](const engine::LogLine& line) {
      if (line.level != engine::LogLevel::Info)
        std::fprintf(stderr, "[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
    });
  if (options.traceEcho) world.Service<engine::Trace>().SetEcho(options.traceEcho);
  // The trace says why it cannot open its file through the log (printed above); one line is
  // enough.
  if (!options.traceFile.empty() && !world.Service<engine::Trace>().Open(options.traceFile))
    return 2;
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
  content::GameTracer* tracer = options.traceFile.empty() && !options.traceEcho
                                    ? nullptr
                                    : &content::GameTracer::Install(world);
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
  auto afterFrame = [&bot, &frameWriter, &abandonedRequests, &options](engine::World& w) {
    if (frameWriter) frameWriter->AfterFrame();
    if (options.awaitBackground)
      content::AwaitBackground(w, std::chrono::seconds(2), abandonedRequests, "duel");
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
  if (options.showDataDir) std::printf(", data in %s", options.dataDir.string().c_str());
  if (!options.traceFile.empty()) std::printf(", trace %s", options.traceFile.string().c_str());
  if (frameWriter)
    std::printf(", %d PNG frames in %s", frameWriter->written(),
                frameWriter->folder().string().c_str());
  std::printf("\n");
  world.Service<engine::Trace>().Close();

  if (bot && bot->play().HasTarget() && !bot->finished()) {
    std::fprintf(stderr, "duel: the autoplay did not finish (%s) within %.0f simulated seconds\n",
                 options.autoplayText.c_str(), options.maxSeconds);
    return 3;
  }
  return 0;
}

}  // namespace duel_app
