// End to end: the built `duel` executable plays by itself headless, and its trace and its
// preference store are checked the way a script would check them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The build folder's `duel`: from DUEL_BINARY_DIR when ctest sets it, else the folder above
// this test binary (build/tests/test_app -> build/duel).
fs::path DuelBinary() {
  if (const char* dir = std::getenv("DUEL_BINARY_DIR"); dir && *dir) return fs::path(dir) / "duel";
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("duel") : self.parent_path().parent_path() / "duel";
}

std::string Quote(const fs::path& p) {
  return "'" + p.string() + "'";
}

struct Outcome {
  int exitCode = -1;
  std::string out;
};

// Runs `duel` with `args` (already quoted where needed); stdout is captured, stderr kept in a
// file next to it for the failure message.
Outcome Duel(const std::string& args, const fs::path& scratch) {
  const fs::path errFile = scratch / "stderr.txt";
  const std::string command = Quote(DuelBinary()) + " " + args + " 2>" + Quote(errFile);
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  run.out += std::string(std::istreambuf_iterator<char>(err), {});
  return run;
}

std::vector<json> ReadTrace(const fs::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(json::parse(line));
  return lines;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
      {"--headless --autoplay levels=two", "bad value 'two' for 'levels'"},
      {"--headless --autoplay table=5", "bad value '5' for 'table'"},
      {"--headless --autoplay dance=yes", "unknown key 'dance'"},
      {"--headless --speed fast", "--speed takes a positive number"},
      {"--headless --config " + Quote(config), "it may override"},
      {"--headless --config " + Quote(notJson), "is not a JSON object"},
      {"--headless --config " + Quote(dir.path() / "missing.json"), "cannot read"},
  };
  for (const Case& c : cases) {
    Outcome run = Duel(c.args + " --data-dir " + Quote(dir.path() / "data"), dir.path());
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\n" << run.out;
  }
  // Nothing was started: no preference store was made.
  EXPECT_FALSE(fs::exists(dir.path() / "data" / "prefs.sqlite"));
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

}  // namespace
