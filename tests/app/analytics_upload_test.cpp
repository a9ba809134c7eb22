// `duel` delivering its analytics to collectors on 127.0.0.1, as a studio would point it at the
// services' real endpoints with --config: every recorded event of the services that upload
// arrives, and a process killed during a send loses nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <thread>

#include "duel_process.h"
#include "support/analytics_collector.h"
#include "support/harness.h"

extern char** environ;

namespace {

using duel_test::json;
using duel_test::Quote;
namespace fs = std::filesystem;

class AnalyticsUploadRun : public ::testing::Test {
 protected:
  AnalyticsUploadRun() {
    data = dir.path() / "data";
    config = dir.path() / "collector.json";
    json c = {{"GameSettings",
               {{"Analytics",
                 {{"GoogleAnalyticsEndpoint", collector.origin()},
                  {"GoogleAnalyticsMeasurementId", support::AnalyticsCollector::kMeasurementId},
                  {"GoogleAnalyticsApiSecret", support::AnalyticsCollector::kApiSecret},
                  {"GameAnalyticsEndpoint", collector.origin()},
                  {"GameAnalyticsGameKey", support::AnalyticsCollector::kGameKey},
                  {"GameAnalyticsSecretKey", support::AnalyticsCollector::kSecretKey},
                  {"UploadIntervalSeconds", 0.01}}}}}};
    std::ofstream(config) << c.dump(2);
  }

  std::string Args(const std::string& plan) const {
    return "--headless --seed 2 --autoplay " + plan + " --config " + Quote(config) +
           " --data-dir " + Quote(data);
  }

  // What the record holds that the services' APIs take: Google Analytics' events (but those
  // over the protocol's limits) by name and label, GameAnalytics' session starts, design and
  // progression events by kind and id, oldest first, over every run on the data folder.
  std::vector<std::string> RecordedGa4() const {
    std::vector<std::string> out;
    for (const json& call : duel_test::ReadJsonLines(data / "analytics" / "google_analytics.jsonl"))
      if (call.value("op", "") == "LogEvent" && call["action"].get<std::string>().size() <= 100)
        out.push_back(call["category"].get<std::string>() + "/" + call["label"].get<std::string>());
    return out;
  }
  std::vector<std::string> RecordedGameAnalytics() const {
    std::vector<std::string> out;
    for (const json& call : duel_test::ReadJsonLines(data / "analytics" / "gameanalytics.jsonl")) {
      const std::string op = call.value("op", "");
      if (op == "Initialize") out.push_back("user");
      if (op == "NewDesignEvent") out.push_back("design/" + call["eventName"].get<std::string>());
      if (op == "NewProgressionEvent")
        out.push_back("progression/" + call["status"].get<std::string>() + ":" +
                      call["progression01"].get<std::string>());
    }
    return out;
  }
  // What the collector took, each id once (first arrival), in the same form.
  std::vector<std::string> Received(const std::string& service) const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& e : collector.events(service)) {
      if (!seen.insert(e.id).second) continue;
      if (service == "google_analytics") {
        out.push_back(e.body["name"].get<std::string>() + "/" +
                      e.body["params"]["label"].get<std::string>());
      } else if (e.body["category"] == "user") {
        out.push_back("user");
      } else if (e.body["category"] == "session_end") {
        continue;  // the client's own, at quit: not a recorded call
      } else {
        out.push_back(e.body["category"].get<std::string>() + "/" +
                      e.body["event_id"].get<std::string>());
      }
    }
    return out;
  }

  support::TempDir dir;
  support::AnalyticsCollector collector;
  fs::path data, config;
};

TEST_F(AnalyticsUploadRun, FiveLevelsDeliverEveryRecordedEventOnce) {
  const fs::path trace = dir.path() / "trace.jsonl";
  duel_test::Outcome run =
      duel_test::Duel(Args("levels=5") + " --trace " + Quote(trace), dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(collector.violations().empty()) << collector.violations().front();
  const auto ga4 = RecordedGa4();
  const auto ga = RecordedGameAnalytics();
  ASSERT_GT(ga4.size(), 10u);
  ASSERT_GT(ga.size(), 10u);
  EXPECT_EQ(Received("google_analytics"), ga4);
  EXPECT_EQ(Received("gameanalytics"), ga);
  EXPECT_EQ(collector.events("google_analytics").size(), ga4.size());  // no repeats either
  // GameAnalytics also got the session's end, with its length, when the game quit.
  int ends = 0;
  for (const auto& e : collector.events("gameanalytics"))
    if (e.body["category"] == "session_end" && e.body["length"].is_number_integer()) ++ends;
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(collector.events("gameanalytics").size(), ga.size() + 1);
  // The launch event's details are longer than the protocol takes: said once, not sent.
  EXPECT_NE(run.out.find("Analytics: not sending a google_analytics event: the parameter "
                         "'action' is longer than 100 characters"),
            std::string::npos);
  int uploads = 0;
  for (const json& line : duel_test::ReadTrace(trace))
    if (line["kind"] == "upload") ++uploads;
  EXPECT_GT(uploads, 0);
  duel_test::Outcome queue = duel_test::Duel("queue --data-dir " + Quote(data), dir.path());
  EXPECT_EQ(queue.exitCode, 0);
  std::istringstream rows(queue.out);
  std::map<std::string, std::string> queued;
  for (std::string service, count, oldest; rows >> service >> count >> oldest;)
    queued[service] = count + " " + oldest;
  EXPECT_EQ(queued["gameanalytics"], "0 -") << queue.out;
  EXPECT_EQ(queued["google_analytics"], "0 -") << queue.out;
  for (const char* secret :
       {support::AnalyticsCollector::kApiSecret, support::AnalyticsCollector::kSecretKey}) {
    EXPECT_EQ(run.out.find(secret), std::string::npos);
    EXPECT_EQ(duel_test::ReadFile(trace).find(secret), std::string::npos);
  }
}

TEST_F(AnalyticsUploadRun, AProcessKilledDuringASendResendsWhatWasNotAcknowledged) {
  // The first upload is held at the collector; the game is killed while it waits.
  collector.Hold(true);
  const std::string command =
      "exec " + Quote(duel_test::DuelBinary()) + " " + Args("levels=2") + " >/dev/null 2>&1";
  pid_t pid = 0;
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (collector.requests("google_analytics") + collector.requests("gameanalytics") == 0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_GT(collector.requests("google_analytics") + collector.requests("gameanalytics"), 0);
  kill(pid, SIGKILL);  // the shell exec'd duel: this is duel
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  collector.Hold(false);

  duel_test::Outcome again = duel_test::Duel(Args("levels=1"), dir.path());
  ASSERT_EQ(again.exitCode, 0) << again.out;
  EXPECT_TRUE(collector.violations().empty()) << collector.violations().front();
  // Every recorded event of both launches arrived at least once; counted by id, each once.
  // More may have arrived than the record holds: an event is queued before it is recorded, so
  // the kill can cut from the record events that were already on their way.
  const auto ga4 = RecordedGa4();
  const auto ga = RecordedGameAnalytics();
  ASSERT_FALSE(ga4.empty());
  ASSERT_FALSE(ga.empty());
  const auto ga4Received = Received("google_analytics");
  const auto gaReceived = Received("gameanalytics");
  auto missing = [](const std::vector<std::string>& recorded,
                    const std::vector<std::string>& received) {
    std::multiset<std::string> arrived(received.begin(), received.end());
    std::vector<std::string> out;
    for (const std::string& event : recorded) {
      auto it = arrived.find(event);
      if (it == arrived.end()) {
        out.push_back(event);
      } else {
        arrived.erase(it);
      }
    }
    return out;
  };
  EXPECT_EQ(missing(ga4, ga4Received), std::vector<std::string>{});
  EXPECT_EQ(missing(ga, gaReceived), std::vector<std::string>{});
  // The held batch reached the collector before the kill, was never acknowledged and came
  // again: the repeats carry the same ids.
  EXPECT_GT(collector.events().size(), ga4Received.size() + gaReceived.size() + 1);
}

}  // namespace

TEST(DuelQueue, AMissingFolderOrAFileIsAnErrorAFolderWithoutAQueueSaysSo) {
  support::TempDir dir;
  std::ofstream(dir.path() / "plain.txt") << "x";
  fs::create_directories(dir.path() / "empty");
  struct Case {
    fs::path folder;
    int exitCode;
    std::string says;
  } cases[] = {
      {dir.path() / "missing", 1, "does not exist"},
      {dir.path() / "plain.txt", 1, "is not a folder"},
      {dir.path() / "empty", 0, "no analytics upload queue in"},
  };
  for (const Case& c : cases) {
    duel_test::Outcome out = duel_test::Duel("queue --data-dir " + Quote(c.folder), dir.path());
    EXPECT_EQ(out.exitCode, c.exitCode) << c.folder;
    EXPECT_NE(out.out.find(c.says), std::string::npos) << out.out;
    // One line, and no table that could read as "nothing waits".
    EXPECT_EQ(std::count(out.out.begin(), out.out.end(), '\n'), 1) << out.out;
  }
  // Reading never creates anything.
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
  EXPECT_TRUE(fs::is_empty(dir.path() / "empty"));
}

TEST_F(AnalyticsUploadRun, QueueValidateSendsTheWaitingEventsToTheValidationServerOnly) {
  collector.Stop();  // nothing is delivered: everything stays queued
  duel_test::Outcome run = duel_test::Duel(Args("levels=1"), dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  collector.Restart();
  const std::string validate =
      "queue --data-dir " + Quote(data) + " --validate --config " + Quote(config);
  const std::string before = duel_test::Duel("queue --data-dir " + Quote(data), dir.path()).out;
  duel_test::Outcome valid = duel_test::Duel(validate, dir.path());
  EXPECT_EQ(valid.exitCode, 0) << valid.out;
  EXPECT_NE(valid.out.find("google_analytics batch 1 ("), std::string::npos) << valid.out;
  EXPECT_NE(valid.out.find("events): valid"), std::string::npos) << valid.out;
  EXPECT_GT(collector.requests("google_analytics_debug"), 0);
  EXPECT_EQ(collector.requests("google_analytics"), 0);
  EXPECT_TRUE(collector.events().empty());
  // Reading and validating leave the queue as it was.
  EXPECT_EQ(duel_test::Duel("queue --data-dir " + Quote(data), dir.path()).out, before);

  collector.ScriptValidation({{"fieldPath", "events[0].name"},
                              {"description", "Event name is reserved."},
                              {"validationCode", "NAME_RESERVED"}});
  duel_test::Outcome found = duel_test::Duel(validate, dir.path());
  EXPECT_EQ(found.exitCode, 3) << found.out;
  EXPECT_NE(found.out.find("1 findings\n  events[0].name: Event name is reserved. (NAME_RESERVED)"),
            std::string::npos)
      << found.out;
  EXPECT_EQ(found.out.find(support::AnalyticsCollector::kApiSecret), std::string::npos);

  // Without the endpoint in the settings there is nothing to validate against.
  const fs::path bare = dir.path() / "bare.json";
  std::ofstream(bare) << "{}";
  duel_test::Outcome missing = duel_test::Duel(
      "queue --data-dir " + Quote(data) + " --validate --config " + Quote(bare), dir.path());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("does not set GameSettings.Analytics' GoogleAnalyticsEndpoint"),
            std::string::npos)
      << missing.out;
}
