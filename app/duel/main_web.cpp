// duel in a browser: the same session as the desktop's (start scene, game scene, bot, trace),
// stepped on the page's animation frames and drawn into its canvas, with touch as the pointer
// and sound through the browser. The page (web/page/) passes the address's query as
// arguments:
//
//   --autoplay PLAN   the bot plays (as duel --autoplay); steps are then exactly 1/60 s and the
//                     calendar is simulated, so a run repeats duel --headless with that seed
//   --seed N          with --autoplay: the world's and the bot's seed (default 1); a person's
//                     game always draws its seed from the device's entropy
//   --data-dir DIR    the persistent data folder (default /data, the player's); the page gives
//                     the bot a folder of its own, so a link never plays on the player's save
//   --trace           every trace line to the console as it is written (one line a message)
//   --speed max       with --autoplay: as many steps per animation frame as fit (one drawn)
//   --remote-config URL  where the remote configuration comes from (the page passes its own
//                     copy of the shipped document unless the address names another)
//   --config FILE     overrides of the data assets, as duel --config (the page fetches the
//                     document that ?config= names from its own site and writes it here); a
//                     document that is refused costs one console error, and the game plays with
//                     the shipped settings
//   --verbose         every log line to the console
//   --fixed-resolution  always draw at the full drawing size (no dynamic resolution)
//
// The persistent data folder is the page's IndexedDB (loaded before main runs). The
// analytics uploads run on the frame tick; once the game has stopped, a timer carries on until
// the last answers are in, and a page being hidden or left starts sending what waits.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/automation/autoplay_bot.h"
#include "game/automation/autoplay_plan.h"
#include "game/automation/headless_run.h"
#include "game/scenes/names.h"
#include "game/scenes/sound_cues.h"
#include "engine/audio/audio.h"
#include "engine/backends/web/web_canvas.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/http.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/random.h"
#include "engine/ui/rect_transform.h"
#include "sdk/services/analytics_delivery.h"
#include "sdk/services/analytics_recorder.h"
#include "headless_session.h"
#include "game/duel/player_controller.h"
#include "sdk/base/managers.h"
#include "sdk/presentation/haptic_manager.h"
#include "sdk/services/haptics.h"
#include "sdk/monetisation/promo_video_surface.h"
#include "game/duel/storage_manager.h"

namespace {

constexpr const char* kDataFolder = "/data";
// A request still running after this long is no longer waited for between steps (as in
// duel --headless).
constexpr double kBackgroundWaitMs = 2000;
// With --speed max: real time spent stepping per animation frame.
constexpr double kCatchUpMs = 12;
// While the page is hidden (browsers slow such timers to about once a second).
constexpr double kWhileHiddenMs = 1000;
// Once the game has stopped: how often the last uploads' answers are looked at.
constexpr double kFinishUploadsMs = 50;

// clang-format off: the body is JavaScript
EM_JS(void, ConsoleLine, (const char* text), { console.log(UTF8ToString(text)); });
// clang-format on
// clang-format off: the body is JavaScript
EM_JS(void, ShowFatal, (const char* text), {
  const message = UTF8ToString(text);
  console.error("duel: " + message);
  if (Module.gameFatal) Module.gameFatal(message);
});
// clang-format on
// clang-format off: the body is JavaScript
EM_JS(void, ConsoleError, (const char* text), { console.error(UTF8ToString(text)); });
// clang-format on
// clang-format off: the body is JavaScript
EM_JS(void, PageReady, (), {
  if (Module.gameReady) Module.gameReady();
});
// clang-format on
// clang-format off: the body is JavaScript
EM_JS(void, WatchPageHide, (), {
  addEventListener(
      "pagehide", function() { Module["_game_page_hidden"](); });
});
// clang-format on

// The body is JavaScript.
// clang-format off
EM_JS(void, StartupMark, (const char* name, double gameSeconds, int frames), {
  if (Module.gameStartupMark) Module.gameStartupMark(UTF8ToString(name), gameSeconds, frames);
});
// clang-format on

// Tells the page when the start-up reaches its steps (the first frame, the game scene, the
// welcome screen's button taking a tap), with the game time and frames so far, so that the
// page can say where the wall time went. Outside the game's log and trace, which must stay as
// the native game's.
struct StartupProbe {
  enum class Step { FirstFrame, GameScene, Welcome, Done } next = Step::FirstFrame;

  void AfterFrame(engine::World& world) {
    if (next == Step::Done) return;
    const double t = world.time().time;
    const int frames = static_cast<int>(world.time().frameCount);
    if (next == Step::FirstFrame) {
      StartupMark("firstFrame", t, frames);
      next = Step::GameScene;
    }
    if (next == Step::GameScene) {
      if (world.activeSceneName() != content::names::kGameScene) return;
      StartupMark("gameScene", t, frames);
      next = Step::Welcome;
    }
    engine::SceneObject* play = world.FindObject(content::names::kWelcomePlayButton);
    engine::Vec2 at;
    if (!play || !content::AutoplayBot::PointOn(world, *play, at)) return;
    StartupMark("welcome", t, frames);
    next = Step::Done;
  }
};

// For the bot's repeatable run: holds the next step back while a request the game waits for
// (not a background upload) is in flight, up to kBackgroundWaitMs: the browser delivers
// completions only between frames, so waiting inside a frame is impossible.
struct BackgroundWait {
  double since = -1;
  std::size_t abandoned = 0;

  bool MayStep(engine::World& world) {
    engine::Http* http = world.FindService<engine::Http>();
    if (!http) return true;
    const std::size_t awaited = http->AwaitedInFlight();
    abandoned = std::min(abandoned, awaited);  // given-up ones may have ended
    if (awaited <= abandoned) {
      since = -1;
      return true;
    }
    const double now = emscripten_get_now();
    if (since < 0) since = now;
    if (now - since < kBackgroundWaitMs) return false;
    abandoned = awaited;
    since = -1;
    world.log().Warning(
        "duel: a background request is still running after 2 s; the game goes on without "
        "waiting for it (the run may not repeat exactly)");
    return true;
  }
};

// The world the page plays, for the page's scripts (tests) to ask about.
engine::World* g_world = nullptr;

// clang-format off: the body is JavaScript
EM_JS(int, PageHidden, (), { return document.hidden ? 1 : 0; });
// clang-format on

// A hidden page gets no animation frames; the game stands still, but the uploads started when
// it was hidden still get their answers and send what follows (as a minimised window does).
void WhileHidden(void*) {
  if (g_world && !g_world->quitRequested() && PageHidden()) g_world->StepSuspended();
}

// After the game stopped: the last uploads' answers, until every service is done.
long g_finishTimer = 0;

void FinishUploads(void*) {
  auto* delivery = g_world ? g_world->FindService<engine::services::AnalyticsDelivery>() : nullptr;
  if (!delivery || delivery->FinishStep()) emscripten_clear_interval(g_finishTimer);
}

}  // namespace

/// The page is being left (pagehide): the record is written and every upload that can go now
/// starts, as when the game pauses; what is not acknowledged stays queued for the next visit.
extern "C" EMSCRIPTEN_KEEPALIVE void game_page_hidden() {
  if (!g_world) return;
  if (auto* r = g_world->FindService<engine::services::AnalyticsRecorder>()) r->Flush();
  if (auto* d = g_world->FindService<engine::services::AnalyticsDelivery>()) d->SendNow();
}

/// For scripts that drive the page (the browser tests): whether the named object is shown,
/// its rectangle ("rect": left, top, width, height) and, when a press can reach it, a point on
/// it ("x", "y"), all as fractions of the canvas from its top-left, as JSON:
/// {"shown":true,"rect":[..],"x":..,"y":..} or {"shown":false}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duel_control(const char* name) {
  static std::string answer;
  answer = "{\"shown\":false}";
  if (!g_world || !name) return answer.c_str();
  engine::SceneObject* o = g_world->FindObject(name);
  if (!o || !o->activeInHierarchy()) return answer.c_str();
  const engine::Screen& screen = g_world->screen();
  const double w = screen.width, h = screen.height;
  answer = "{\"shown\":true";
  if (auto* rt = o->GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rt->worldRect();
    answer += ",\"rect\":[" + std::to_string(r.x / w) + "," +
              std::to_string((h - r.y - r.height) / h) + "," + std::to_string(r.width / w) + "," +
              std::to_string(r.height / h) + "]";
  }
  if (engine::Vec2 p; content::AutoplayBot::PointOn(*g_world, *o, p))
    answer += ",\"x\":" + std::to_string(p.x / w) + ",\"y\":" + std::to_string((h - p.y) / h);
  answer += "}";
  return answer.c_str();
}

/// For the browser tests: sets the manager registry's haptic switch (the scene's value) to
/// `on` (0 or 1; any other value only asks) and answers it as it then is (0 or 1), or -1 while
/// there is no registry (before the game scene).
extern "C" EMSCRIPTEN_KEEPALIVE int duel_haptics(int on) {
  if (!g_world || TessalySDKSlim::Managers::IsInstanceNull()) return -1;
  TessalySDKSlim::Managers* registry = TessalySDKSlim::Managers::Instance();
  if (!registry) return -1;
  if (on == 0 || on == 1) registry->IsHapticEnabled = on == 1;
  return registry->IsHapticEnabled ? 1 : 0;
}

/// For the browser tests: asks the registry's haptic manager for feedback of `kind` (its
/// switch applies), as a game built on the SDK does; the duel itself asks for none. Answers 1
/// when there is a manager to ask, 0 before the game scene.
extern "C" EMSCRIPTEN_KEEPALIVE int duel_haptic(int kind) {
  if (!g_world || TessalySDKSlim::Managers::IsInstanceNull()) return 0;
  TessalySDKSlim::Managers* registry = TessalySDKSlim::Managers::Instance();
  if (!registry || !registry->HapticManager) return 0;
  registry->HapticManager->Haptic(static_cast<engine::services::HapticTypes>(kind));
  return 1;
}

/// For the browser tests: where the main camera shows each seat of the table (the seat's
/// position, as a fraction of the canvas from its top-left, and depth in front of the camera),
/// as a JSON array [{"x":..,"y":..,"z":..}, ...]; [] before the game scene is up.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duel_seats() {
  static std::string answer;
  answer = "[";
  if (engine::Camera* camera = g_world ? engine::Camera::Main(*g_world) : nullptr) {
    for (PlayerController* p : g_world->FindAllOfType<PlayerController>()) {
      const engine::Vec3 v = camera->WorldToViewportPoint(p->node().position());
      if (answer.size() > 1) answer += ",";
      answer += "{\"x\":" + std::to_string(v.x) + ",\"y\":" + std::to_string(1.0f - v.y) +
                ",\"z\":" + std::to_string(v.z) + "}";
    }
  }
  answer += "]";
  return answer.c_str();
}

/// For the browser tests: the picture the promotion video surface on the named object shows
/// now, summed up as JSON: {"clip":FILE NAME,"playerTime":..,"frame":..,"pictureTime":..,
/// "width":..,"height":..,"mean":[r,g,b],"spread":..,"hash":".."} (mean: 0..255 per channel,
/// spread: the luminance's standard deviation, hash: FNV-1a of the RGBA rows);
/// {"frame":-1,...} before the first picture, {} when there is no such surface.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duel_video(const char* name) {
  static std::string answer;
  answer = "{}";
  engine::SceneObject* o = g_world && name ? g_world->FindObject(name) : nullptr;
  auto* surface = o ? o->GetComponent<TessalySDKSlim::PromoVideoSurface>() : nullptr;
  if (!surface) return answer.c_str();
  std::string clip;
  double playerTime = -1;
  if (surface->player) {
    playerTime = surface->player->time();
    if (surface->player->clip()) clip = surface->player->clip()->file.filename().string();
  }
  const std::vector<std::uint8_t>& px = surface->pixels();
  const std::size_t count = px.size() / 4;
  double sum[3] = {0, 0, 0}, lumaSum = 0, lumaSquares = 0;
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < px.size(); ++i) hash = (hash ^ px[i]) * 1099511628211ull;
  for (std::size_t i = 0; i < count; ++i) {
    const double r = px[4 * i], g = px[4 * i + 1], b = px[4 * i + 2];
    sum[0] += r;
    sum[1] += g;
    sum[2] += b;
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    lumaSum += luma;
    lumaSquares += luma * luma;
  }
  const double n = count ? static_cast<double>(count) : 1.0;
  const double lumaMean = lumaSum / n;
  const double spread = std::sqrt(std::max(0.0, lumaSquares / n - lumaMean * lumaMean));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  const auto number = [](double v) { return std::to_string(v); };
  answer = "{\"clip\":\"" + clip + "\",\"playerTime\":" + number(playerTime) +
           ",\"frame\":" + std::to_string(surface->shownFrame()) +
           ",\"pictureTime\":" + number(surface->pictureTime()) +
           ",\"width\":" + std::to_string(surface->player ? surface->player->width() : 0) +
           ",\"height\":" + std::to_string(surface->player ? surface->player->height() : 0) +
           ",\"mean\":[" + number(sum[0] / n) + "," + number(sum[1] / n) + "," +
           number(sum[2] / n) + "],\"spread\":" + number(spread) + ",\"hash\":\"" + hex + "\"}";
  return answer.c_str();
}

int main(int argc, char** argv) {
  duel_app::SessionOptions session;
  session.dataDir = kDataFolder;
  bool fast = false;
  bool trace = false;
  bool seedGiven = false;
  engine::web::CanvasOptions canvasOptions;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--autoplay" && hasValue) {
      content::AutoplayPlan plan;
      std::string error;
      if (!content::ParseAutoplayPlan(argv[++i], plan, error)) {
        ShowFatal(("autoplay: " + error).c_str());
        return 2;
      }
      session.autoplay = plan;
    } else if (a == "--seed" && hasValue) {
      session.seed = std::strtoull(argv[++i], nullptr, 10);
      seedGiven = true;
    } else if (a == "--data-dir" && hasValue) {
      session.dataDir = argv[++i];
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--speed" && hasValue) {
      fast = std::string_view(argv[++i]) == "max";
    } else if (a == "--remote-config" && hasValue) {
      session.remoteConfigUrl = argv[++i];
    } else if (a == "--config" && hasValue) {
      session.configFile = argv[++i];
    } else if (a == "--verbose") {
      session.verbose = true;
    } else if (a == "--fixed-resolution") {
      canvasOptions.dynamicResolution = false;
    } else {
      std::fprintf(stderr, "duel: ignoring the unknown argument '%s'\n", argv[i]);
    }
  }
  if (!session.configFile.empty()) {
    // A page cannot stop with a usage error as duel does: a refused document is said once and
    // the shipped settings stay.
    nlohmann::json overrides;
    std::string error;
    std::vector<std::string> warnings;
    if (!content::ReadConfigOverrides(session.configFile, overrides, error, warnings)) {
      ConsoleError(("duel: " + error + "; playing with the shipped settings").c_str());
      session.configFile.clear();
    }
  }
  if (!session.autoplay) {
    // Seeds repeat games for automation; a person's luck is their own.
    if (seedGiven) ConsoleError("duel: --seed is only for --autoplay; playing with fresh luck");
    session.seed = engine::EntropySeed();
  }
  if (const std::string problem = duel_app::RemoteConfigUrlProblem(session.remoteConfigUrl);
      !problem.empty()) {
    // As with a refused settings document: said once, and the shipped remote document is
    // fetched instead.
    ConsoleError(
        ("duel: --remote-config " + problem + "; playing with the shipped remote configuration")
            .c_str());
    session.remoteConfigUrl.clear();
  }
  if (trace) {
    // The file keeps the run's whole trace in memory as well; the console gets each line.
    session.traceFile = "/tmp/trace.jsonl";
    session.traceEcho = [](const std::string& line) { ConsoleLine(line.c_str()); };
  }
  // A bot's run repeats duel --headless: simulated calendar and steps of exactly 1/60 s. A
  // person plays on the real clock.
  session.simulatedClock = session.autoplay.has_value();
  session.awaitBackground = false;
  const bool autoplay = session.autoplay.has_value();

  session.runFrames = [fast, autoplay, canvasOptions](
                          engine::World& world,
                          const std::function<bool(engine::World&)>& afterFrame) {
    g_world = &world;
    std::string error;
    // Kept for the page's lifetime: the browser's loop calls into them after main returns.
    static std::unique_ptr<engine::web::Canvas> canvas;
    static BackgroundWait wait;
    static StartupProbe startup;
    // The session's own start-up steps before the first frame, for the same breakdown.
    StartupMark("session", 0, 0);
    canvas = engine::web::Canvas::Open(canvasOptions, error);
    StartupMark("glReady", 0, 0);
    if (!canvas) {
      ShowFatal(error.c_str());
      return 0L;
    }
    world.Service<engine::Audio>().UseDevice(true);
    engine::web::LoopOptions loop;
    if (autoplay) {
      loop.fixedDt = 1.0f / 60.0f;
      if (fast) loop.catchUpMs = kCatchUpMs;
    }
    // Only the bot's run, which repeats duel --headless, waits for the requests its frames
    // depend on. A person's game never stands still for the network: on a phone's link the
    // remote document alone holds it for a round trip or more, and its values arrive
    // whenever they do, as in the game on a device.
    if (autoplay) loop.beforeStep = [](engine::World& w) { return wait.MayStep(w); };
    loop.onFrame = [afterFrame](engine::World& w) {
      if (auto* r = w.FindService<engine::services::AnalyticsRecorder>()) r->Tick();
      startup.AfterFrame(w);
      // The sound cues' clips are synthesised after the first frame: the loading screen plays
      // no sound, and there the time goes into its designed wait instead of in front of the
      // first picture.
      static bool cuesInstalled = false;
      if (!cuesInstalled) {
        content::SoundCues::Install(w);
        cuesInstalled = true;
        StartupMark("soundsReady", w.time().time, static_cast<int>(w.time().frameCount));
      }
      return afterFrame(w);
    };
    loop.onStop = [](engine::World& w) {
      int money = 0;
      if (!TessalySDKSlim::StorageManager::IsInstanceNull())
        money = TessalySDKSlim::StorageManager::Instance()->PlayerMoney();
      std::printf("duel: stopped after %ld frames, %.2f simulated seconds, money %d\n",
                  static_cast<long>(w.time().frameCount), w.time().time, money);
      if (auto* r = w.FindService<engine::services::AnalyticsRecorder>()) r->Flush();
      // Quitting only started the last uploads (a frame never waits for an answer).
      if (w.FindService<engine::services::AnalyticsDelivery>())
        g_finishTimer = emscripten_set_interval(FinishUploads, kFinishUploadsMs, nullptr);
    };
    WatchPageHide();
    emscripten_set_interval(WhileHidden, kWhileHiddenMs, nullptr);
    PageReady();
    // Does not come back: the browser owns the thread from here, and this session's objects
    // stay where they are for its frames.
    engine::web::RunBrowserLoop(world, *canvas, std::move(loop));
    return 0L;
  };
  return duel_app::RunWindowOrHeadlessSession(session);
}
