// duel: the game. For now it runs headless (the window comes with its own piece): the game
// scene stepped without a display, optionally played by the autoplay bot and traced. With no
// arguments at all it plays one short level by itself and says where its trace went.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/automation/autoplay_spec.h"
#include "engine/platform/app_info.h"
#include "headless_session.h"
#include "prefs_command.h"

namespace {

// A session's simulated time when none is given: an autoplay with a level count ends by itself
// (the cap only stops a bot that got stuck); a session nobody plays idles briefly.
constexpr double kAutoplayCapSeconds = 3600;
constexpr double kIdleSeconds = 10;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Revolver Duel"};
  bool headless = false;
  duel_app::SessionOptions session;
  std::string dataDir, configFile, autoplay, traceFile;
  std::string speed = "max";
  double maxSeconds = 0;
  app.add_flag("--headless", headless, "run without a display");
  app.add_option("--seed", session.seed, "random seed (same seed and input: same game)");
  app.add_option("--data-dir", dataDir, "persistent data folder (preference store)");
  app.add_option("--config", configFile,
                 "JSON overrides of the assets: {\"GameConfig\": {...}, \"GameSettings\": {...}}");
  app.add_option("--autoplay", autoplay,
                 "let the bot play: levels=N,wins=N,table=2|3|4,bet=B,"
                 "shoot=random|perfect|late|never,claim=yes|no");
  app.add_option("--speed", speed, "simulated seconds per real second, or 'max'");
  app.add_option("--max-seconds", maxSeconds, "simulated seconds to run, then quit");
  app.add_option("--trace", traceFile, "write the run's trace (JSON lines) to this file");
  app.add_flag("--verbose", session.verbose, "echo every log line to stderr");
  std::string clock = "simulated";
  app.add_option("--clock", clock,
                 "'simulated' (dates repeat: a calendar that starts anew each launch) or 'wall'")
      ->check(CLI::IsMember({"simulated", "wall"}));
  auto* prefs = app.add_subcommand("prefs", "print (or --clear) the preference store");
  std::string prefsDir;
  bool prefsClear = false;
  prefs->add_option("--data-dir", prefsDir, "persistent data folder")->required();
  prefs->add_flag("--clear", prefsClear, "delete every key");
  CLI11_PARSE(app, argc, argv);
  if (*prefs) return duel_app::RunPrefsCommand(prefsDir, prefsClear);

  const bool noArguments = argc == 1;
  if (noArguments) {
    // A short demonstration: the bot plays one level and the trace goes to the data folder.
    autoplay = "levels=1,shoot=perfect";
    const std::filesystem::path folder =
        engine::AppInfo::DefaultPersistentDataPath("Revolver Duel");
    traceFile = (folder / "trace.jsonl").string();
  } else if (!headless) {
    std::fprintf(stderr, "duel: no window yet; running headless\n");
  }

  if (speed == "max") {
    session.speed = 0;
  } else {
    char* end = nullptr;
    session.speed = std::strtod(speed.c_str(), &end);
    if (end == speed.c_str() || *end != '\0' || !(session.speed > 0)) {
      std::fprintf(stderr, "duel: --speed takes a positive number or 'max', not '%s'\n",
                   speed.c_str());
      return 2;
    }
  }
  if (maxSeconds < 0) {
    std::fprintf(stderr, "duel: --max-seconds must not be negative\n");
    return 2;
  }
  if (!autoplay.empty()) {
    content::AutoplaySpec spec;
    std::string error;
    if (!content::ParseAutoplaySpec(autoplay, spec, error)) {
      std::fprintf(stderr, "duel: %s\n", error.c_str());
      return 2;
    }
    session.autoplay = spec;
  }
  session.maxSeconds = maxSeconds;
  if (session.maxSeconds == 0)
    session.maxSeconds = session.autoplay ? kAutoplayCapSeconds : kIdleSeconds;
  session.simulatedClock = clock == "simulated";
  session.dataDir = dataDir;
  session.configFile = configFile;
  session.traceFile = traceFile;
  return duel_app::RunHeadlessSession(session);
}
