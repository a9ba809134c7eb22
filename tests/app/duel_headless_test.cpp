// End to end: the built `duel` executable plays by itself headless, and its trace and its
// preference store are checked the way a script would check them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/start_scene.h"
#include "duel_process.h"
#include "support/harness.h"

namespace {

using namespace duel_test;

// The number in a HUD text such as "$150" or "2".
int Number(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == '$') ++i;
  return std::stoi(text.substr(i));
}

class DuelHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(DuelBinary())) << DuelBinary() << " is not built";
  }
  support::TempDir dir;
};

TEST_F(DuelHeadless, ThreeLevelsSettleTheMoneyRepeatablyAndLaunchesAreCounted) {
  const fs::path a = dir.path() / "a", b = dir.path() / "b";
  fs::create_directories(a);
  fs::create_directories(b);
  const std::string play =
      " --headless --seed 1 --autoplay levels=3,table=3,bet=150,shoot=perfect --speed max";
  // The two first runs are independent: start them together.
  const std::string both = "( " + Quote(DuelBinary()) + play + " --data-dir " + Quote(a / "data") +
                           " --trace " + Quote(a / "trace.jsonl") + " >" + Quote(a / "out.txt") +
                           " 2>&1 & " + Quote(DuelBinary()) + play + " --data-dir " +
                           Quote(b / "data") + " --trace " + Quote(b / "trace.jsonl") + " >" +
                           Quote(b / "out.txt") + " 2>&1 & wait )";
  ASSERT_EQ(std::system(both.c_str()), 0);
  ASSERT_NE(ReadFile(a / "out.txt").find("3 levels finished"), std::string::npos)
      << ReadFile(a / "out.txt");

  // Same seed, same config, same autoplay: the same trace, byte for byte.
  const std::string traceA = ReadFile(a / "trace.jsonl");
  ASSERT_FALSE(traceA.empty());
  EXPECT_EQ(traceA, ReadFile(b / "trace.jsonl"));

  const std::vector<json> trace = ReadTrace(a / "trace.jsonl");
  long lastFrame = -1;
  double lastTime = -1;
  int money = -1, bet = 0, seats = 0, finished = 0, won = 0;
  std::map<std::string, int> kinds;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const json& line = trace[i];
    ASSERT_TRUE(line.contains("frame") && line["frame"].is_number_integer()) << line;
    ASSERT_TRUE(line.contains("time") && line["time"].is_number()) << line;
    ASSERT_TRUE(line.contains("kind") && line["kind"].is_string()) << line;
    EXPECT_GE(line["frame"].get<long>(), lastFrame);
    EXPECT_GE(line["time"].get<double>(), lastTime);
    lastFrame = line["frame"].get<long>();
    lastTime = line["time"].get<double>();
    const std::string kind = line["kind"];
    ++kinds[kind];
    if (kind == "text" && line["name"] == "BetAmount") bet = Number(line["text"]);
    if (kind == "text" && line["name"] == "NumberOfEnemiesText") seats = Number(line["text"]) + 1;
    if (kind == "money") {
      const int now = line["PlayerMoney"];
      if (money < 0) {
        EXPECT_EQ(now, 1000) << "a new player starts with the initial money";
      }
      money = now;
    }
    if (kind == "lifecycle" && line["step"] == "LevelCompleted") {
      ++finished;
      ++won;
      EXPECT_EQ(bet, 150);
      EXPECT_EQ(seats, 3);
      // The pot of every seat less the player's own stake, paid at once.
      money += bet * seats - bet;
    }
    if (kind == "lifecycle" && line["step"] == "LevelFailedNoContinue") {
      ++finished;
      money -= bet;
    }
    if (kind == "lifecycle" &&
        (line["step"] == "LevelCompleted" || line["step"] == "LevelFailedNoContinue")) {
      // The next money line must show the settled amount.
      bool seen = false;
      for (std::size_t j = i + 1; j < trace.size(); ++j)
        if (trace[j]["kind"] == "money") {
          EXPECT_EQ(trace[j]["PlayerMoney"].get<int>(), money) << line;
          seen = true;
          break;
        }
      EXPECT_TRUE(seen) << "no money line after " << line;
    }
  }
  EXPECT_EQ(finished, 3);
  EXPECT_GE(won, 1) << "perfect shots at a table of three should win something";
  for (const char* kind : {"lifecycle", "screen", "text", "money", "shot", "dead", "log"})
    EXPECT_GT(kinds[kind], 0) << "no '" << kind << "' line";

  // The store after the run holds the money the trace ended with.
  Outcome prefsB = Duel("prefs --data-dir " + Quote(b / "data"), b);
  ASSERT_EQ(prefsB.exitCode, 0) << prefsB.out;
  const json storeB = json::parse(prefsB.out.substr(0, prefsB.out.rfind('}') + 1));
  EXPECT_EQ(storeB["PlayerMoney"].get<int>(), money);
  EXPECT_EQ(storeB["GameLaunchCount"].get<int>(), 1);

  // A second launch on the same data folder is counted.
  // (The store counts the launch once the start scene has switched to the game scene.)
  Outcome second = Duel("--headless --max-seconds 2.5 --data-dir " + Quote(a / "data"), a);
  ASSERT_EQ(second.exitCode, 0) << second.out;
  Outcome prefsA = Duel("prefs --data-dir " + Quote(a / "data"), a);
  ASSERT_EQ(prefsA.exitCode, 0) << prefsA.out;
  const json storeA = json::parse(prefsA.out.substr(0, prefsA.out.rfind('}') + 1));
  EXPECT_EQ(storeA["GameLaunchCount"].get<int>(), 2);
}

TEST_F(DuelHeadless, BadOptionsAreRefusedBeforeAnythingRuns) {
  const fs::path config = dir.path() / "bad.json";
  std::ofstream(config) << "{\"Nope\": {}}";
  const fs::path notJson = dir.path() / "broken.json";
  std::ofstream(notJson) << "{ GameConfig: ";
  struct Case {
    std::string args;
    std::string message;
  };
  const std::vector<Case> cases = {
      // The option library's own refusals: its message and the hint, never its exit codes.
      {"--headless --bogus", "The following argument was not expected: --bogus"},
      {"--headless --seed abc", "--seed: takes a whole number"},
      // Not wrapped, saturated or read as another base.
      {"--headless --seed -1", "--seed: takes a whole number from 0 to 18446744073709551615"},
      {"--headless --seed 18446744073709551616", "--seed: takes a whole number"},
      {"--headless --seed 0x10", "--seed: takes a whole number"},
      {"--headless extra", "The following argument was not expected: extra"},
      {"--headless --clock sundial", "--clock"},
      {"--headless --frame-size 180x320", "--frame-size requires --frames"},
      {"--headless --frame-every 1", "--frame-every requires --frames"},
      {"prefs --bogus", "The following argument was not expected: --bogus"},
      {"--headless --autoplay levels=two", "bad value 'two' for 'levels'"},
      {"--headless --autoplay table=5", "bad value '5' for 'table'"},
      {"--headless --autoplay dance=yes", "unknown key 'dance'"},
      // Refused before the game looks for a display (none here): no "running headless" first.
      {"--autoplay table=5", "bad value '5' for 'table'"},
      {"--headless --speed fast", "--speed takes a positive number"},
      // Numbers to the option library, but no rate or length a session can keep.
      {"--headless --speed inf", "--speed takes a positive number"},
      {"--headless --speed nan", "--speed takes a positive number"},
      {"--headless --speed -2", "--speed takes a positive number"},
      {"--headless --max-seconds nan", "--max-seconds takes a number of seconds, 0 or more"},
      {"--headless --max-seconds inf", "--max-seconds takes a number of seconds, 0 or more"},
      {"--headless --max-seconds -1", "--max-seconds takes a number of seconds, 0 or more"},
      {"--headless --config " + Quote(config), "it may override"},
      {"--headless --config " + Quote(notJson), "is not valid JSON: line 1, column 3: "},
      {"--headless --config " + Quote(dir.path() / "missing.json"), "cannot read"},
      {"--headless --remote-config ftp://127.0.0.1/config.json",
       "--remote-config: takes an http://, https:// or file://"},
  };
  for (const Case& c : cases) {
    Outcome run = Duel(c.args + " --data-dir " + Quote(dir.path() / "data"), dir.path());
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\n" << run.out;
    EXPECT_EQ(run.out.find("no display"), std::string::npos) << c.args << "\n" << run.out;
    if (c.args.find("--config") == std::string::npos) {
      EXPECT_NE(run.out.find("Run with --help for more information."), std::string::npos)
          << c.args << "\n"
          << run.out;
    }
  }
  const Outcome help = Duel("--help", dir.path());
  EXPECT_EQ(help.exitCode, 0) << help.out;
  // The help tells how the simulated calendar moves, as the game does it.
  EXPECT_NE(help.out.find("one day later for each earlier launch"), std::string::npos) << help.out;
  // Nothing was started: no preference store was made.
  EXPECT_FALSE(fs::exists(dir.path() / "data" / "prefs.sqlite"));
}

TEST_F(DuelHeadless, ATraceThatCannotBeWrittenStopsTheRunWithOneLine) {
  const Outcome run = Duel("--headless --max-seconds 0.1 --trace " + Quote(dir.path()) +
                               " --data-dir " + Quote(dir.path() / "data"),
                           dir.path());
  EXPECT_EQ(run.exitCode, 2) << run.out;
  const std::string said = "write the trace to '" + dir.path().string() + "'";
  const std::size_t first = run.out.find(said);
  ASSERT_NE(first, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(said, first + 1), std::string::npos) << run.out;
}

TEST_F(DuelHeadless, ConfigOverridesReachTheGame) {
  // A richer player and a higher minimum bet, through the --config merge patch.
  const fs::path config = dir.path() / "config.json";
  std::ofstream(config) << R"({"GameConfig": {"GamePlay": {"InitialMoney": 5000,
                                                             "MinimumBetAmount": 400}}})";
  const fs::path traceFile = dir.path() / "trace.jsonl";
  Outcome run = Duel("--headless --max-seconds 2.5 --config " + Quote(config) + " --data-dir " +
                         Quote(dir.path() / "data") + " --trace " + Quote(traceFile),
                     dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::map<std::string, std::string> texts;
  for (const json& line : ReadTrace(traceFile))
    if (line["kind"] == "text") texts[line["name"]] = line["text"];
  EXPECT_EQ(texts["BetAmount"], "$400");
  EXPECT_EQ(texts["OwnedMoney"], "$4600");
}

TEST_F(DuelHeadless, ConfigKeysItCannotUseAreNamedAndTheShippedValuesStay) {
  const fs::path config = dir.path() / "config.json";
  std::ofstream(config) << R"({"GameConfig": {"GamePlay": {"DuelTimee": 3, "DuelTime": "four",
                                                             "MinimumBetAmount": 400},
                                              "Extra": {"x": 1}}})";
  const fs::path traceFile = dir.path() / "trace.jsonl";
  Outcome run = Duel("--headless --max-seconds 2.5 --config " + Quote(config) + " --data-dir " +
                         Quote(dir.path() / "data") + " --trace " + Quote(traceFile),
                     dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  for (const char* warning : {"unknown key GameConfig.GamePlay.DuelTimee; ignored",
                              "unknown key GameConfig.Extra; ignored",
                              "GameConfig.GamePlay.DuelTime should be a number; the shipped "
                              "value is kept"})
    EXPECT_NE(run.out.find(warning), std::string::npos) << warning << "\n" << run.out;
  // The good key of the same group still applies.
  std::map<std::string, std::string> texts;
  for (const json& line : ReadTrace(traceFile))
    if (line["kind"] == "text") texts[line["name"]] = line["text"];
  EXPECT_EQ(texts["BetAmount"], "$400");
}

TEST_F(DuelHeadless, ConfigValuesThatWouldBreakPlayAreNamedAndTheGamePlaysOn) {
  // No tables at all, and bets below zero: each is refused with its path, and the bot plays a
  // level on the shipped values instead of sitting at a game with no table.
  const fs::path config = dir.path() / "config.json";
  std::ofstream(config) << R"({"GameConfig": {"Levels": {"Levels": []},
                                              "GamePlay": {"MinimumBetAmount": -100,
                                                           "AddAmount": -50}}})";
  const fs::path traceFile = dir.path() / "trace.jsonl";
  Outcome run = Duel(
      "--headless --autoplay levels=1,table=3,shoot=perfect --max-seconds 300 "
      "--config " +
          Quote(config) + " --data-dir " + Quote(dir.path() / "data") + " --trace " +
          Quote(traceFile),
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("1 levels finished"), std::string::npos) << run.out;
  for (const char* warning :
       {"GameConfig.Levels.Levels should be the table templates of 2, 3 and 4 seats",
        "GameConfig.GamePlay.MinimumBetAmount should be 0 or more; the shipped value is kept",
        "GameConfig.GamePlay.AddAmount should be 0 or more; the shipped value is kept"})
    EXPECT_NE(run.out.find(warning), std::string::npos) << warning << "\n" << run.out;
  EXPECT_EQ(run.out.find("no table template"), std::string::npos) << run.out;
  std::string bet;
  for (const json& line : ReadTrace(traceFile))
    if (line["kind"] == "text" && line["name"] == "BetAmount" && bet.empty()) bet = line["text"];
  EXPECT_EQ(bet, "$100");
}

TEST_F(DuelHeadless, AnUnfinishedAutoplaySaysThePlanAsGiven) {
  Outcome run = Duel("--headless --autoplay levels=5,shoot=late --max-seconds 1 --data-dir " +
                         Quote(dir.path() / "data"),
                     dir.path());
  EXPECT_EQ(run.exitCode, 3) << run.out;
  EXPECT_NE(run.out.find("the autoplay did not finish (levels=5,shoot=late) within 1 simulated"),
            std::string::npos)
      << run.out;
}

// A variable of the process's environment, set (or, without a value, removed) for one scope.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name, std::optional<std::string> value = std::nullopt)
      : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(DuelHeadless, PrefsSaysWhenThereIsNoStoreAndReadsTheDefaultFolder) {
  const fs::path empty = dir.path() / "empty";
  fs::create_directories(empty);
  Outcome none = Duel("prefs --data-dir " + Quote(empty), dir.path());
  EXPECT_EQ(none.exitCode, 2) << none.out;
  EXPECT_NE(none.out.find("there is no preference store (prefs.sqlite) in"), std::string::npos)
      << none.out;
  EXPECT_EQ(none.out.find("{}"), std::string::npos) << none.out;
  // Clearing a store that is not there leaves nothing to do.
  EXPECT_EQ(Duel("prefs --clear --data-dir " + Quote(empty), dir.path()).exitCode, 0);
  EXPECT_TRUE(fs::is_empty(empty));

  // Without --data-dir: the game's default folder, as a run without it uses.
  ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "xdg").string());
  Outcome play = Duel("--headless --max-seconds 2.5", dir.path());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  Outcome prefs = Duel("prefs", dir.path());
  ASSERT_EQ(prefs.exitCode, 0) << prefs.out;
  const json store = json::parse(prefs.out.substr(0, prefs.out.rfind('}') + 1));
  EXPECT_EQ(store["GameLaunchCount"].get<int>(), 1);
}

TEST_F(DuelHeadless, TheDemonstrationPlaysOnAFreshFolderNeverOnThePlayersSave) {
  // No display, a home of its own and a temporary directory of its own.
  ScopedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY");
  ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "xdg").string());
  ScopedEnv tmp("TMPDIR", (dir.path() / "tmp").string());
  fs::create_directories(dir.path() / "tmp");
  const fs::path work = dir.path() / "work";
  fs::create_directories(work);
  // Duel() runs the binary from the current folder; the demonstration writes ./duel-frames.
  const fs::path here = fs::current_path();
  fs::current_path(work);
  Outcome run = Duel("", dir.path());
  fs::current_path(here);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("1 levels finished"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(dir.path() / "xdg" / "Revolver Duel" / "prefs.sqlite")) << run.out;
  // The summary says where the data went: a new folder under the temporary directory, with
  // the run's store and trace.
  const std::string key = ", data in ";
  const std::size_t at = run.out.find(key);
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::size_t end = run.out.find_first_of(",\n", at + key.size());
  const fs::path data = run.out.substr(at + key.size(), end - at - key.size());
  EXPECT_EQ(data.parent_path(), dir.path() / "tmp") << run.out;
  EXPECT_TRUE(fs::exists(data / "prefs.sqlite")) << run.out;
  EXPECT_TRUE(fs::exists(data / "trace.jsonl")) << run.out;
}

// The trace's lines of one kind (and, when given, one name).
std::vector<json> Lines(const std::vector<json>& trace, const std::string& kind,
                        const std::string& name = {}) {
  std::vector<json> out;
  for (const json& line : trace)
    if (line["kind"] == kind && (name.empty() || line.value("name", "") == name))
      out.push_back(line);
  return out;
}

// The time of the first line of this kind and name with `key` equal to `value`; -1 if none.
double FirstTime(const std::vector<json>& trace, const std::string& kind, const std::string& name,
                 const std::string& key, const json& value) {
  for (const json& line : Lines(trace, kind, name))
    if (line.contains(key) && line[key] == value) return line["time"].get<double>();
  return -1;
}

constexpr double kFrame = 1.0 / 60.0;

TEST_F(DuelHeadless, StartsWithTheLoadingScreenThenTheSplashAndTheWelcomeScreen) {
  const fs::path data = dir.path() / "data", traceFile = dir.path() / "trace.jsonl";
  Outcome run = Duel("--headless --seed 2 --autoplay levels=1,table=2,shoot=perfect --data-dir " +
                         Quote(data) + " --trace " + Quote(traceFile),
                     dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_NE(run.out.find("1 levels finished"), std::string::npos) << run.out;
  const std::vector<json> trace = ReadTrace(traceFile);
  ASSERT_FALSE(trace.empty());

  // The start scene with its loading screen comes first, then the game scene replaces it.
  const std::vector<json> scenes = Lines(trace, "scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["name"], "Start");
  EXPECT_EQ(scenes[0]["frame"], 0);
  EXPECT_EQ(scenes[1]["name"], "Game");
  EXPECT_EQ(FirstTime(trace, "screen", "Loader", "shown", true), 0.0);

  // The bar creeps while the game scene loads in the background; the switch comes the loader's
  // delay after the load was ready, with the bar full.
  const double ready = FirstTime(trace, "loader", "", "state", "ready");
  const double switching = FirstTime(trace, "loader", "", "state", "switching");
  const double gameAt = scenes[1]["time"].get<double>();
  ASSERT_GT(ready, 0);
  EXPECT_LT(ready, 0.1) << "the background load takes a frame or two";
  EXPECT_NEAR(switching - ready, content::kLoaderDelay, 1.5 * kFrame);
  EXPECT_NEAR(gameAt - switching, kFrame, 0.5 * kFrame) << "the next frame activates the scene";
  for (const json& line : Lines(trace, "loader"))
    if (line["state"] == "switching") {
      EXPECT_EQ(line["bar"], 1.0);
    } else {
      EXPECT_LE(line["bar"].get<double>(), 0.9);
    }

  // The splash covers the game scene from its first frame: the title stands, fades, then the
  // cover fades; IsFinished half-way through the cover's fade, the canvas off when it ends.
  EXPECT_EQ(FirstTime(trace, "screen", "SplashScreen", "shown", true), gameAt);
  EXPECT_EQ(FirstTime(trace, "splash", "", "IsFinished", false), gameAt);
  const double finished = FirstTime(trace, "splash", "", "IsFinished", true);
  const double canvasOff = FirstTime(trace, "screen", "SplashScreen", "shown", false);
  const double splashEnd = content::kSplashHold + content::kSplashTitleFade + content::kSplashFade;
  const double splashFinished = splashEnd - 0.5 * content::kSplashFade;
  EXPECT_GE(finished - gameAt, splashFinished - 1e-6);
  EXPECT_LE(finished - gameAt, splashFinished + 1.5 * kFrame);
  EXPECT_GE(canvasOff - gameAt, splashEnd - 1e-6);
  EXPECT_LE(canvasOff - gameAt, splashEnd + 1.5 * kFrame);
  // The whole start-up, from the first frame to the welcome screen taking a tap, is short.
  EXPECT_LT(canvasOff, 1.0);

  // The welcome screen opens once the splash is finished; the bot waits for the splash to go,
  // dismisses the welcome screen, and only then starts the game.
  const std::vector<json> welcome = Lines(trace, "screen", "Screen_Welcome");
  ASSERT_EQ(welcome.size(), 3u) << "hidden at the start, opened once, closed";
  EXPECT_EQ(welcome[0]["shown"], false);
  EXPECT_EQ(welcome[1]["shown"], true);
  EXPECT_EQ(welcome[2]["shown"], false);
  const double welcomeOpen = welcome[1]["time"], welcomeClosed = welcome[2]["time"];
  EXPECT_GE(welcomeOpen, finished);
  EXPECT_LT(welcomeOpen, canvasOff);
  EXPECT_GT(welcomeClosed, canvasOff);
  EXPECT_GT(FirstTime(trace, "screen", "TapToStartCanvas", "shown", false), welcomeClosed);
  for (const json& line : Lines(trace, "log")) EXPECT_NE(line["level"], "error") << line;

  // The analytics services' records hold the launch and the level events.
  auto names = [&](const char* service) {
    std::vector<std::string> out;
    for (const json& call : ReadJsonLines(data / "analytics" / service))
      if (call.contains("name") && call["name"].is_string()) out.push_back(call["name"]);
    return out;
  };
  auto has = [](const std::vector<std::string>& v, const char* name) {
    return std::find(v.begin(), v.end(), name) != v.end();
  };
  for (const char* service : {"firebase.jsonl", "facebook.jsonl", "google_analytics.jsonl"}) {
    SCOPED_TRACE(service);
    ASSERT_TRUE(fs::exists(data / "analytics" / service));
  }
  const std::vector<std::string> firebase = names("firebase.jsonl");
  EXPECT_TRUE(has(firebase, "LogAppLaunchEvent"));
  EXPECT_TRUE(has(firebase, "LevelStarted"));
  EXPECT_TRUE(has(firebase, "LevelCompleted") || has(firebase, "LevelFailed"));
  // Google Analytics v4 gets category / action events through the scene's component.
  const std::string ga = ReadFile(data / "analytics" / "google_analytics.jsonl");
  EXPECT_NE(ga.find("LogAppLaunchEvent"), std::string::npos) << ga;
  EXPECT_NE(ga.find("LevelStarted"), std::string::npos) << ga;
  // The launch event names the Facebook app id configured for the game.
  const std::string facebook = ReadFile(data / "analytics" / "facebook.jsonl");
  EXPECT_NE(facebook.find("\"FacebookAppIds\":\"482915736204518\""), std::string::npos) << facebook;
}

// The cross-promotion window's counting rule, replayed over a trace: it opens on a level load
// at every load while the player has not closed it (never on the first launch), or once 3
// losses or 3 completions have piled up since it last showed; it hides when a level starts.
// The bot never closes it. Checks the window's visibility at the end of every frame with a
// level load or start, and returns how often it opened.
int CheckCrossPromotion(const std::vector<json>& trace, int launch) {
  bool shown = false, expected = false;
  int losses = 0, wins = 0, openings = 0;
  bool checkThisFrame = false;
  long frame = -1;
  bool gameScene = false;
  auto check = [&] {
    if (checkThisFrame) {
      EXPECT_EQ(shown, expected) << "launch " << launch << ", frame " << frame;
    }
    checkThisFrame = false;
  };
  for (const json& line : trace) {
    if (line["frame"].get<long>() != frame) {
      check();
      frame = line["frame"].get<long>();
    }
    if (line["kind"] == "scene") gameScene = line["name"] == "Game";
    if (!gameScene) continue;
    if (line["kind"] == "screen" && line["name"] == "CrossPromoVid") {
      if (line["shown"] && !shown) ++openings;
      shown = line["shown"].get<bool>();
    }
    if (line["kind"] != "lifecycle") continue;
    const std::string step = line["step"];
    if (step == "LevelFailedNoContinue") ++losses;
    if (step == "LevelCompleted") ++wins;
    if (step == "LevelLoaded") {
      if (launch != 1 || losses >= 3 || wins >= 3) {
        losses = wins = 0;
        expected = true;
      }
      checkThisFrame = true;
    }
    if (step == "LevelStarted") {
      expected = false;
      checkThisFrame = true;
    }
  }
  check();
  return openings;
}

TEST_F(DuelHeadless, RateUsAfterTheSixthWinAndTheCrossPromotionOverTwoLaunches) {
  const fs::path data = dir.path() / "data";
  const fs::path first = dir.path() / "first.jsonl", second = dir.path() / "second.jsonl";
  Outcome one = Duel("--headless --seed 3 --autoplay wins=7,table=2,shoot=perfect --data-dir " +
                         Quote(data) + " --trace " + Quote(first),
                     dir.path());
  ASSERT_EQ(one.exitCode, 0) << one.out;
  const std::vector<json> trace = ReadTrace(first);

  // The popup opens in the frame the sixth level is completed, exactly once, and the bot
  // answers it with Later.
  int completed = 0;
  std::vector<int> completedAtPopup;
  long popupFrame = -1;
  for (const json& line : trace) {
    if (line["kind"] == "lifecycle" && line["step"] == "LevelCompleted") {
      ++completed;
      if (line["frame"] == popupFrame) completedAtPopup.push_back(completed);
    }
    if (line["kind"] == "screen" && line["name"] == "RateUsPopUp" && line["shown"] == true) {
      completedAtPopup.push_back(-1);
      popupFrame = line["frame"].get<long>();
    }
  }
  EXPECT_EQ(completed, 7);
  EXPECT_EQ(completedAtPopup, (std::vector<int>{-1, 6}))
      << "one opening, in the frame of the sixth completion";
  bool later = false;
  for (const json& line : Lines(trace, "log"))
    if (line["text"] == "RateUsPopUp: Player clicked on Later") later = true;
  EXPECT_TRUE(later);
  EXPECT_EQ(Lines(trace, "screen", "RateUsPopUp").back()["shown"], false) << "answered";
  EXPECT_NE(ReadFile(data / "analytics" / "firebase.jsonl").find("\"Later\""), std::string::npos);

  // First launch: the window waits for three results; the bot plays on while it is shown.
  EXPECT_GE(CheckCrossPromotion(trace, 1), 2) << "after the 3rd and the 6th win";

  // Second launch on the same data folder: shown from the start and at every level load.
  Outcome two = Duel("--headless --seed 3 --autoplay levels=2,table=2,shoot=perfect --data-dir " +
                         Quote(data) + " --trace " + Quote(second),
                     dir.path());
  ASSERT_EQ(two.exitCode, 0) << two.out;
  const std::vector<json> trace2 = ReadTrace(second);
  EXPECT_EQ(FirstTime(trace2, "screen", "CrossPromoVid", "shown", true),
            Lines(trace2, "scene").back()["time"].get<double>())
      << "shown when the game scene loads";
  EXPECT_GE(CheckCrossPromotion(trace2, 2), 1) << "opened again after the first level";
  // The windows the bot must answer or close did not stop it: both runs finished their levels.
  EXPECT_NE(two.out.find("2 levels finished"), std::string::npos) << two.out;
}

}  // namespace
