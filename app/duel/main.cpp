// duel: the game. In a window when there is a display (the mouse is the touch, the keyboard
// reaches the debug keys, sounds play); headless otherwise or with --headless: the game scene
// stepped without a display, optionally played by the autoplay bot, traced, and screenshotted
// offscreen. With no arguments (or only --data-dir) and no display it plays one short level by
// itself on a fresh temporary data folder and leaves its frames in ./duel-frames.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/usage.h"

#include "game/automation/autoplay_plan.h"
#include "engine/backends/glfw/glfw_window.h"
#include "engine/platform/random.h"
#include "frame_writer.h"
#include "headless_session.h"
#include "prefs_command.h"
#include "queue_command.h"
#include "window_mode.h"

namespace {

// A session's simulated time when none is given: an autoplay with a level count ends by itself
// (the cap only stops a bot that got stuck); a session nobody plays idles briefly.
constexpr double kAutoplayCapSeconds = 3600;
constexpr double kIdleSeconds = 10;
// Where `duel` with no arguments and no display leaves its frames.
constexpr const char* kDemoFramesFolder = "duel-frames";
constexpr const char* kTool = "duel";

// A new, empty folder under the system's temporary directory for the demonstration's data, so
// that it never plays on (and pays into) the player's own save. Empty with `error` set when
// none can be made.
std::filesystem::path MakeDemoDataFolder(std::string& error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary directory: " + ec.message();
    return {};
  }
  std::string pattern = (base / "duel-demo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot create a folder in '" + base.string() + "'";
    return {};
  }
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Revolver Duel"};
  bool headless = false;
  duel_app::SessionOptions session;
  std::string dataDir, configFile, autoplay, traceFile;
  std::string speed = "max";
  double maxSeconds = 0;
  app.add_flag("--headless", headless, "run without a display");
  auto* seedOption =
      app.add_option("--seed", session.seed,
                     "random seed (same seed and input: same game; default 1, but a person "
                     "playing in the window draws from the device's entropy)")
          ->transform(app_usage::WholeNumber());
  auto* dataDirOption = app.add_option(
      "--data-dir", dataDir,
      "persistent data folder (preference store; default: $XDG_DATA_HOME/Revolver Duel, else "
      "~/.local/share/Revolver Duel)");
  app.add_option("--config", configFile,
                 "JSON overrides of the assets: {\"GameConfig\": {...}, \"GameSettings\": {...}}");
  app.add_option("--autoplay", autoplay,
                 "let the bot play: levels=N,wins=N,table=2|3|4,bet=B,"
                 "shoot=random|perfect|late|never,claim=yes|no");
  app.add_option("--speed", speed, "simulated seconds per real second, or 'max' (the default)");
  app.add_option("--max-seconds", maxSeconds,
                 "stop after S simulated seconds (default: 3600 with --autoplay, 10 without; a "
                 "window runs until it is closed)");
  app.add_option("--trace", traceFile, "write the run's trace (JSON lines) to this file");
  app.add_option("--remote-config", session.remoteConfigUrl,
                 "fetch the remote configuration from this http://, https:// or file:// address")
      ->check(CLI::Validator(duel_app::RemoteConfigUrlProblem, "URL"));
  std::string framesDir, frameSize = "270x480";
  double frameEvery = 0;
  auto* framesOption =
      app.add_option("--frames", framesDir,
                     "write PNG frames (rendered offscreen) into this folder; implies --headless");
  // Without --frames nothing is drawn, so these would silently do nothing.
  app.add_option("--frame-every", frameEvery,
                 "with --frames: also a frame every N simulated seconds (default 0: none)")
      ->needs(framesOption);
  app.add_option("--frame-size", frameSize,
                 "with --frames: WIDTHxHEIGHT of the frames (default 270x480); the game plays "
                 "on a screen of that shape (960 pixels high)")
      ->needs(framesOption);
  app.add_flag("--verbose", session.verbose, "echo every log line to stderr");
  std::string clock = "simulated";
  app.add_option("--clock", clock,
                 "'simulated' (dates repeat: a calendar from 2025-01-01 09:00:00, one day later "
                 "for each earlier launch on the data folder) or 'wall'")
      ->check(CLI::IsMember({"simulated", "wall"}));
  auto* prefs = app.add_subcommand("prefs", "print (or --clear) the preference store");
  std::string prefsDir;
  bool prefsClear = false;
  prefs->add_option("--data-dir", prefsDir, "persistent data folder (default: the game's own)");
  prefs->add_flag("--clear", prefsClear, "delete every key");
  duel_app::QueueCommand queue;
  queue.Add(app);
  if (const std::optional<int> exit = app_usage::Parse(app, argc, argv, kTool)) return *exit;
  if (*prefs) return duel_app::RunPrefsCommand(prefsDir, prefsClear);
  if (queue.chosen()) return queue.Run();

  if (speed == "max") {
    session.speed = 0;
  } else {
    char* end = nullptr;
    session.speed = std::strtod(speed.c_str(), &end);
    // "inf" and "nan" read as numbers, but neither is a rate a session can keep.
    if (end == speed.c_str() || *end != '\0' || !std::isfinite(session.speed) ||
        !(session.speed > 0))
      return app_usage::UsageError(kTool,
                                   "--speed takes a positive number or 'max', not '" + speed + "'");
  }
  // The option library reads "nan" and "inf" as numbers: a session would never end, or end at
  // once, on either.
  if (!std::isfinite(maxSeconds) || maxSeconds < 0)
    return app_usage::UsageError(kTool, "--max-seconds takes a number of seconds, 0 or more");
  if (!std::isfinite(frameEvery) || frameEvery < 0)
    return app_usage::UsageError(kTool, "--frame-every takes a number of seconds, 0 or more");
  duel_app::FrameOptions frames;
  {
    std::string error;
    if (!duel_app::ParseFrameSize(frameSize, frames.width, frames.height, error))
      return app_usage::UsageError(kTool, error);
  }

  // A plan that cannot be played is a usage error, said before a window is looked for.
  const auto choosePlan = [&session](const std::string& text, std::string& error) {
    content::AutoplayPlan play;
    if (!content::ParseAutoplayPlan(text, play, error)) return false;
    session.autoplay = play;
    session.autoplayText = text;
    return true;
  };
  if (!autoplay.empty()) {
    std::string error;
    if (!choosePlan(autoplay, error)) return app_usage::UsageError(kTool, error);
  }

  // The window, unless asked for none; without a display the game runs headless, and a
  // command line that asks for nothing but (perhaps) the data folder plays the demonstration.
  std::size_t optionsGiven = 0;
  for (const CLI::Option* option : app.get_options()) optionsGiven += option->count();
  const bool noArguments = optionsGiven == dataDirOption->count();
  std::unique_ptr<engine::glfw::Window> window;
  duel_app::WindowModeOptions windowOptions;
  if (!headless && framesDir.empty()) {
    std::string why;
    window = duel_app::OpenGameWindow(windowOptions, why);
    if (!window && noArguments) {
      std::fprintf(stderr, "duel: no display (%s); playing one level headless, frames in ./%s\n",
                   why.c_str(), kDemoFramesFolder);
    } else if (!window) {
      std::fprintf(stderr, "duel: no display (%s); running headless\n", why.c_str());
    }
  }
  if (noArguments && !window) {
    // A short demonstration: the bot plays one level, its frames go to ./duel-frames and the
    // trace to the data folder, a fresh one unless one was given.
    std::string planError;
    if (!choosePlan("levels=1,shoot=perfect", planError)) {
      std::fprintf(stderr, "duel: %s\n", planError.c_str());
      return 2;
    }
    framesDir = kDemoFramesFolder;
    if (dataDir.empty()) {
      std::string error;
      dataDir = MakeDemoDataFolder(error).string();
      if (dataDir.empty()) {
        std::fprintf(stderr, "duel: %s\n", error.c_str());
        return 2;
      }
      session.showDataDir = true;
    }
    traceFile = (std::filesystem::path(dataDir) / "trace.jsonl").string();
  }

  if (!framesDir.empty()) {
    frames.folder = framesDir;
    frames.every = frameEvery;
    // The demonstration plays even where nothing can be rendered; asked-for frames must be.
    frames.optional = noArguments;
    session.frames = frames;
  }
  session.maxSeconds = maxSeconds;
  // A person's game gets luck of its own: a fixed default would deal every new player the same
  // game. The bot, headless runs and a given --seed keep their exact repeats.
  if (window && !session.autoplay && seedOption->count() == 0) session.seed = engine::EntropySeed();
  if (window) {
    // A window plays until it is closed, or for the time given.
    windowOptions.maxSeconds = maxSeconds;
    session.runFrames = [&window, &windowOptions](
                            engine::World& world,
                            const std::function<bool(engine::World&)>& afterFrame) {
      return duel_app::RunInWindow(world, *window, windowOptions, afterFrame);
    };
  } else if (session.maxSeconds == 0) {
    session.maxSeconds = session.autoplay ? kAutoplayCapSeconds : kIdleSeconds;
  }
  session.simulatedClock = clock == "simulated";
  session.dataDir = dataDir;
  session.configFile = configFile;
  session.traceFile = traceFile;
  return duel_app::RunWindowOrHeadlessSession(session);
}
