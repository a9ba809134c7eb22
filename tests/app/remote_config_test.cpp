// End to end: `duel --remote-config URL` against a server on this machine. The served values
// reach the game and the preference store; a server that accepts the request and never answers
// delays nothing: the remote settings' announcement (false) comes after its 3 s time-out and the
// bot plays on.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "duel_process.h"
#include "support/harness.h"

namespace {

using namespace duel_test;
using namespace std::chrono_literals;

class RemoteConfigRun : public ::testing::Test {
 protected:
  RemoteConfigRun() {
    server.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
      ++served;
      res.set_content(R"({"ConfigVersion": "0.7", "IsInterstitialEnabled": true,
                          "InterstitialLevelCompleteCounter": 1,
                          "InterstitialLevelFailedCounter": 1, "IsRateUsEnabled": false})",
                      "application/json");
    });
    // Accepts the request and keeps it waiting until the test ends.
    server.Get("/hang.json", [this](const httplib::Request&, httplib::Response& res) {
      ++served;
      std::unique_lock lock(hangMutex);
      hangCv.wait_for(lock, 60s, [this] { return released; });
      res.status = 503;
    });
    port = server.bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }

  ~RemoteConfigRun() override {
    {
      std::lock_guard lock(hangMutex);
      released = true;
    }
    hangCv.notify_all();
    server.stop();
    listener.join();
  }

  void SetUp() override {
    ASSERT_TRUE(fs::exists(DuelBinary())) << DuelBinary() << " is not built";
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  // Lines of one kind; for "screen" lines only those of `name`.
  static std::vector<json> Lines(const std::vector<json>& trace, const std::string& kind,
                                 const std::string& name = {}) {
    std::vector<json> out;
    for (const json& line : trace)
      if (line["kind"] == kind && (name.empty() || line.value("name", "") == name))
        out.push_back(line);
    return out;
  }

  support::TempDir dir;
  httplib::Server server;
  std::thread listener;
  int port = 0;
  std::atomic<int> served{0};
  std::mutex hangMutex;
  std::condition_variable hangCv;
  bool released = false;
};

TEST_F(RemoteConfigRun, ServedValuesReachTheGameAndTheStore) {
  const fs::path data = dir.path() / "data", traceFile = dir.path() / "trace.jsonl";
  Outcome run = Duel(
      "--headless --seed 1 --autoplay levels=2,table=2,shoot=perfect "
      "--remote-config " +
          Url("/config.json") + " --data-dir " + Quote(data) + " --trace " + Quote(traceFile),
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("2 levels finished"), std::string::npos) << run.out;
  EXPECT_EQ(served.load(), 1);

  const std::vector<json> trace = ReadTrace(traceFile);
  const std::vector<json> remote = Lines(trace, "remote");
  ASSERT_EQ(remote.size(), 1u) << "one announcement";
  EXPECT_EQ(remote[0]["updated"], true);

  // The served switches are in force: an interstitial after every finished level (the shipped
  // values show none), each closed by the bot; the rate-us popup is off.
  const std::vector<json> shown = Lines(trace, "screen", "InterstitialScreen");
  int opened = 0;
  for (const json& line : shown)
    if (line["shown"] == true) ++opened;
  EXPECT_EQ(opened, 2);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back()["shown"], false) << "the bot closes the ad";

  const json prefs = Prefs(data, dir.path());
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["ConfigVersion"], "0.7");
  EXPECT_EQ(prefs["IsInterstitialEnabled"], 1);
  EXPECT_EQ(prefs["InterstitialLevelCompleteCounter"], 1);
  EXPECT_EQ(prefs["IsRateUsEnabled"], 0);
  EXPECT_EQ(prefs["TotalInterstitialsWatched"], 2);
  // The analytics services were tagged with the served configuration version.
  EXPECT_NE(ReadFile(data / "analytics" / "firebase.jsonl").find("0.7"), std::string::npos);
}

TEST_F(RemoteConfigRun, AServerThatNeverAnswersTimesOutAndTheGamePlaysOn) {
  const fs::path data = dir.path() / "data", traceFile = dir.path() / "trace.jsonl";
  Outcome run = Duel(
      "--headless --seed 1 --autoplay levels=1,table=2,shoot=perfect "
      "--remote-config " +
          Url("/hang.json") + " --data-dir " + Quote(data) + " --trace " + Quote(traceFile),
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("1 levels finished"), std::string::npos) << run.out;
  EXPECT_EQ(served.load(), 1) << "the request reached the server";

  const std::vector<json> trace = ReadTrace(traceFile);
  double fetchAt = -1;
  for (const json& line : Lines(trace, "log"))
    if (line["text"] == "Firebase-Fetch: Fetching data..." && fetchAt < 0) fetchAt = line["time"];
  ASSERT_GE(fetchAt, 0);
  const std::vector<json> remote = Lines(trace, "remote");
  ASSERT_EQ(remote.size(), 1u) << "one announcement";
  EXPECT_EQ(remote[0]["updated"], false);
  const double waited = remote[0]["time"].get<double>() - fetchAt;
  EXPECT_GE(waited, 3.0 - 1e-6);
  EXPECT_LE(waited, 3.0 + 2.0 / 60.0) << "the announcement comes with the 3 s time-out";
  // The level was played after the announcement, and nothing of the server's reached the store.
  double completedAt = -1;
  for (const json& line : Lines(trace, "lifecycle"))
    if (line["step"] == "LevelCompleted" || line["step"] == "LevelFailedNoContinue")
      completedAt = line["time"];
  EXPECT_GT(completedAt, remote[0]["time"].get<double>());
  const json prefs = Prefs(data, dir.path());
  ASSERT_TRUE(prefs.is_object());
  EXPECT_NE(prefs.value("ConfigVersion", ""), "0.7");
}

}  // namespace
