// The data folder belongs to one game at a time, and `duel prefs` only looks at it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "duel_process.h"
#include "support/harness.h"

extern char** environ;

namespace {

using namespace duel_test;
using namespace std::chrono_literals;

std::map<std::string, std::string> Listing(const fs::path& folder) {
  std::map<std::string, std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    names[e.path().lexically_relative(folder).string()] =
        e.is_regular_file() ? ReadFile(e.path()) : std::string("(folder)");
  return names;
}

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(DuelBinary())) << DuelBinary() << " is not built";
  }
  // `duel` under a time limit, so a run that would hang fails the test instead.
  Outcome Bounded(const std::string& args) {
    const fs::path errFile = dir.path() / "stderr.txt";
    Outcome run;
    FILE* pipe = popen(
        ("timeout -s KILL 30 " + Quote(DuelBinary()) + " " + args + " 2>" + Quote(errFile)).c_str(),
        "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out += ReadFile(errFile);
    return run;
  }
  static void Sql(const fs::path& db, const std::string& sql) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(other);
  }
  support::TempDir dir;
};

TEST_F(DataFolder, ASecondGameOnTheSameFolderIsRefusedInOneLine) {
  const fs::path data = dir.path() / "data";
  // The first game plays in real time until the checks below are done, however long a busy
  // machine takes to start the others; then it is stopped.
  const std::string bin = DuelBinary().string(), dataArg = data.string(),
                    traceArg = (dir.path() / "first.jsonl").string();
  std::vector<const char*> argv = {
      bin.c_str(),     "--headless", "--max-seconds",  "600",  "--speed", "1", "--data-dir",
      dataArg.c_str(), "--trace",    traceArg.c_str(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t first = 0;
  ASSERT_EQ(
      posix_spawn(&first, bin.c_str(), &quiet, nullptr, const_cast<char**>(argv.data()), environ),
      0);
  posix_spawn_file_actions_destroy(&quiet);
  struct StopAtEnd {
    pid_t pid;
    ~StopAtEnd() {
      if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    }
  } stop{first};
  // The store is opened once the folder is locked.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!fs::exists(data / "prefs.sqlite") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(fs::exists(data / "prefs.sqlite"));

  Outcome second = Duel("--headless --max-seconds 1 --data-dir " + Quote(data), dir.path());
  EXPECT_EQ(second.exitCode, 2) << second.out;
  EXPECT_EQ(LineCount(second.out), 1) << second.out;
  EXPECT_NE(second.out.find("is in use by another duel"), std::string::npos) << second.out;
  Outcome clear = Duel("prefs --clear --data-dir " + Quote(data), dir.path());
  EXPECT_EQ(clear.exitCode, 2) << clear.out;

  // Stopped once its first table is loaded, by when its store has counted the launch.
  while (ReadFile(traceArg).find("\"step\":\"LevelLoaded\"") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline + 40s)
    std::this_thread::sleep_for(5ms);
  ASSERT_EQ(kill(first, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  stop.pid = 0;
  EXPECT_TRUE(WIFSIGNALED(status)) << status;
  // Only the first game counted a launch, and nothing cleared its store.
  json store = Prefs(data, dir.path());
  ASSERT_TRUE(store.is_object());
  EXPECT_EQ(store["GameLaunchCount"], 1);
  // Once it is gone the folder is free again.
  EXPECT_EQ(Duel("--headless --max-seconds 2.5 --data-dir " + Quote(data), dir.path()).exitCode, 0);
  EXPECT_EQ(Prefs(data, dir.path())["GameLaunchCount"], 2);
}

TEST_F(DataFolder, PrefsReadsWithoutChangingTheFolderWhateverItFinds) {
  const fs::path data = dir.path() / "data";
  ASSERT_EQ(Duel("--headless --max-seconds 2.5 --data-dir " + Quote(data), dir.path()).exitCode, 0);
  auto before = Listing(data);
  Outcome healthy = Duel("prefs --data-dir " + Quote(data), dir.path());
  EXPECT_EQ(healthy.exitCode, 0) << healthy.out;
  EXPECT_NE(healthy.out.find("\"GameLaunchCount\": 1"), std::string::npos) << healthy.out;
  EXPECT_EQ(Listing(data), before);

  // A damaged store is reported in one line, and left where it is for the game to deal with.
  fs::remove(data / "prefs.sqlite");
  std::ofstream(data / "prefs.sqlite", std::ios::binary) << std::string(4096, 'x');
  before = Listing(data);
  Outcome damaged = Duel("prefs --data-dir " + Quote(data), dir.path());
  EXPECT_EQ(damaged.exitCode, 2) << damaged.out;
  EXPECT_EQ(LineCount(damaged.out), 1) << damaged.out;
  EXPECT_NE(damaged.out.find("damaged"), std::string::npos) << damaged.out;
  EXPECT_EQ(Listing(data), before);
}

// What other programs leave as the store or the queue: `duel prefs` and `duel queue` show what
// can be read and say in one sentence, with exit 2, what cannot, never crashing or hanging.
TEST_F(DataFolder, PrefsAndQueueSayWhatTheyFindInAHostileFolder) {
  const fs::path data = dir.path() / "data";
  const std::string table =
      "CREATE TABLE prefs(key TEXT, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT);"
      "INSERT INTO prefs VALUES('PlayerMoney', 0, 900, 0, NULL);";
  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* command;
    int exitCode;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a row without a key",
       [&] {
         Sql(data / "prefs.sqlite", table + "INSERT INTO prefs VALUES(NULL, 0, 1, 0, NULL);");
       },
       "prefs", 0, "\"PlayerMoney\": 900"},
      {"a text that is not UTF-8",
       [&] {
         Sql(data / "prefs.sqlite",
             table +
                 "INSERT INTO prefs VALUES('DateInstalled', 2, 0, 0, CAST(X'C3FF41' AS TEXT));");
       },
       "prefs", 0, "\"DateInstalled\": \"\xEF\xBF\xBD"},
      {"a FIFO as the store",
       [&] { ASSERT_EQ(::mkfifo((data / "prefs.sqlite").c_str(), 0644), 0); }, "prefs", 2,
       "not a regular file"},
      {"a damaged queue",
       [&] {
         fs::create_directory(data / "analytics");
         std::ofstream(data / "analytics" / "queue.sqlite", std::ios::binary)
             << std::string(4096, '\0');
       },
       "queue", 2, "is damaged"},
      {"a FIFO as the queue",
       [&] {
         fs::create_directory(data / "analytics");
         ASSERT_EQ(::mkfifo((data / "analytics" / "queue.sqlite").c_str(), 0644), 0);
       },
       "queue", 2, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data);
    fs::create_directory(data);
    c.plant();
    const auto before = Listing(data);
    Outcome run = Bounded(std::string(c.command) + " --data-dir " + Quote(data));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    if (c.exitCode != 0) {
      EXPECT_EQ(LineCount(run.out), 1) << run.out;
    }
    EXPECT_EQ(Listing(data), before) << "they only read";
  }
}

}  // namespace
