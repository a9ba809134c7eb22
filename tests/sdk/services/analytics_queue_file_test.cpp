// The upload queue's file as another program, a bad disk or a hostile user may leave it:
// damaged, foreign, a link, a FIFO, a folder, locked.
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "sdk/services/analytics_delivery.h"
#include "sdk/services/analytics_queue.h"
#include "support/harness.h"

using namespace engine::services;
namespace fs = std::filesystem;

namespace {

// Members initialise in declaration order, so `dir` must stay first: the other three paths derive
// from it. The fixture creates neither `folder` nor `file`, which leaves each test free to plant
// what it needs there.
class QueueFileTest : public ::testing::Test {
 protected:
  // A file that can't be opened yields an empty string, so a before-and-after comparison also
  // holds where `outside` was never created.
  static std::string Contents(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Opens the database through SQLite itself, creating it if absent. A failing ASSERT leaves only
  // this helper, and the calling test carries on.
  static void Sql(const fs::path& db, const char* sql) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(other);
  }
  // Each payload is 200 bytes, so 100 events carry at least 20,000 bytes.
  std::vector<QueuedEvent> Events(int n) {
    std::vector<QueuedEvent> out;
    for (int i = 0; i < n; ++i)
      out.push_back({0, "id-" + std::to_string(i), 1000 + i, std::string(200, 'p')});
    return out;
  }
  // A queue with enough events to span several pages.
  void MakeQueue() {
    AnalyticsQueue q;
    std::string error;
    ASSERT_TRUE(q.Open(file, error)) << error;
    auto events = Events(100);
    ASSERT_EQ(q.Push("gameanalytics", events, 1000, 1 << 20, error), 0) << error;
  }
  support::TempDir dir;
  fs::path folder = dir.path() / "analytics";
  fs::path file = folder / "queue.sqlite";
  fs::path outside = dir.path() / "outside.sqlite";
};

TEST_F(QueueFileTest, ADamagedForeignOrIrregularQueueIsMovedAsideAndAFreshOneStarts) {
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  const std::vector<Case> cases = {
      {"truncated",
       [&] {
         MakeQueue();
         // Cuts the file far below the 20,000 bytes of its payloads, so its first pages survive
         // and later ones are gone.
         fs::resize_file(file, 5000);
         // A leftover write-ahead log could give SQLite the lost pages back, which would undo the
         // damage.
         fs::remove(fs::path(file.string() + "-wal"));
       }},
      {"zero-filled", [&] { std::ofstream(file, std::ios::binary) << std::string(8192, '\0'); }},
      {"bad header",
       [&] {
         MakeQueue();
         // Opening for both reading and writing keeps the rest of the file; output mode alone
         // would empty it.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         // A valid header starts with "SQLite format 3", so only the fifteenth byte really changes
         // and everything after it stays intact.
         f.write("SQLite format 9", 15);
       }},
      {"folder", [&] { fs::create_directory(file); }},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"foreign database", [&] { Sql(file, "CREATE TABLE prefs(key TEXT, v INTEGER);"); }},
      {"link to another database",
       [&] {
         Sql(outside, "CREATE TABLE mine(x); INSERT INTO mine VALUES(1);");
         fs::create_symlink(outside, file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's `.corrupt` leftover, which would fail the reader's check below.
    // Removing a link does not remove its target, so `outside` is deleted separately.
    fs::remove_all(folder);
    fs::remove(outside);
    fs::create_directory(folder);
    c.plant();
    // Taken after planting and before either open, so it covers the reader and the writer alike.
    const std::string outsideBefore = Contents(outside);
    std::string error;
    {
      // `duel queue` only reads: it reports the damage and changes nothing.
      AnalyticsQueue reader;
      EXPECT_FALSE(reader.Open(file, error, /*readOnly=*/true));
      EXPECT_TRUE(reader.damaged()) << error;
      EXPECT_EQ(fs::symlink_status(file.string() + ".corrupt").type(), fs::file_type::not_found);
    }
    AnalyticsQueue q;
    ASSERT_TRUE(q.Open(file, error)) << error;
    EXPECT_NE(q.recovery().find("moved aside"), std::string::npos) << q.recovery();
    // `symlink_status` does not follow links, so a link that was moved aside counts as present
    // whatever it points to.
    EXPECT_NE(fs::symlink_status(file.string() + ".corrupt").type(), fs::file_type::not_found);
    auto events = Events(2);
    EXPECT_EQ(q.Push("gameanalytics", events, 100, 1 << 20, error), 0) << error;
    EXPECT_EQ(q.Peek("gameanalytics", 10, 1 << 20).size(), 2u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the raw database bytes.
    EXPECT_TRUE(Contents(outside) == outsideBefore) << "nothing is written through a link";
  }
}

TEST_F(QueueFileTest, ALinkInPlaceOfTheQueuesFolderIsNeverWrittenThrough) {
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directory(elsewhere);
  // Here the link is the parent folder, so the path of the queue file looks ordinary and only its
  // parent gives it away.
  fs::create_directory_symlink(elsewhere, folder);
  { std::ofstream(elsewhere / "queue.sqlite") << ""; }
  std::string error;
  {
    AnalyticsQueue reader;
    EXPECT_FALSE(reader.Open(file, error, /*readOnly=*/true));
    EXPECT_TRUE(reader.damaged()) << error;
  }
  // The planted file has to go first; whatever remained after that would be something the reader
  // had created, such as a journal.
  fs::remove(elsewhere / "queue.sqlite");
  EXPECT_TRUE(fs::is_empty(elsewhere)) << "the reader left nothing there";
  AnalyticsQueue q;
  ASSERT_TRUE(q.Open(file, error)) << error;
  EXPECT_NE(q.recovery().find("symbolic link"), std::string::npos) << q.recovery();
  // The link itself must have been replaced by a real directory, not merely followed to one.
  EXPECT_EQ(fs::symlink_status(folder).type(), fs::file_type::directory);
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

// Another program holds the queue's write lock: one wait, one line, and the run's events go
// on in memory without waiting again.
TEST_F(QueueFileTest, ALockedQueueWaitsOnceThenTheRunQueuesInMemory) {
  MakeQueue();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, and the deletion stays uncommitted while the
  // worker tries to use the file.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM events WHERE seq = 1;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  AnalyticsUploadSettings settings;
  settings.gameAnalyticsEndpoint = "http://127.0.0.1:9";
  settings.gameAnalyticsGameKey = "key";
  settings.gameAnalyticsSecretKey = "secret";
  DeliveryWorker worker(settings, file, [] { return std::int64_t{1'700'000'000'000}; });
  for (int i = 0; i < 5; ++i)
    worker.Feed(AnalyticsService::GameAnalytics,
                "{\"op\":\"NewDesignEvent\",\"eventName\":\"shot:" + std::to_string(i) + "\"}\n");
  auto messages = worker.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].second.find("locked"), std::string::npos) << messages[0].second;
  // Releases the lock and undoes the deletion, so the event with seq 1 counts again below.
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // What the file held is still there for a later launch.
  AnalyticsQueue q;
  std::string error;
  ASSERT_TRUE(q.Open(file, error, /*readOnly=*/true)) << error;
  // MakeQueue's 100 events and no more: the five events fed to the worker stayed out of the file.
  EXPECT_EQ(q.Summaries()[0].events, 100);
}

}  // namespace
