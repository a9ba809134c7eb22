// The preference store: types, persistence, a killed writer and a corrupt file.
#include "engine/platform/prefs.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "engine/platform/log.h"
#include "support/harness.h"

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  support::TempDir dir;
  Logger log;
  support::LogCapture logs{log};
  std::filesystem::path file = dir.path() / "prefs.sqlite";

  // Read in binary so that two files can be compared byte for byte.
  static std::string Contents(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs SQL on `db` through a connection of its own, as another program would.
  static void Sql(const std::filesystem::path& db, const char* sql) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(other);
  }

  // Lines that mention `text`.
  int Mentions(const std::string& text) const {
    int n = 0;
    for (const auto& l : logs.lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }

  void StoreMoney(int money) {
    PreferenceStore p(file, &log);
    p.SetInt("PlayerMoney", money);
    p.SetInt("GameLaunchCount", 5);
  }
};

TEST_F(PrefsTest, TypedValuesAndDefaults) {
  PreferenceStore p(file, &log);
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_EQ(p.GetInt("a", 7), 7);
  p.SetInt("a", -3);
  p.SetFloat("f", 2.5f);
  p.SetString("s", "hé \"quoted\" ' text");
  EXPECT_EQ(p.GetInt("a"), -3);
  EXPECT_FLOAT_EQ(p.GetFloat("f"), 2.5f);
  EXPECT_EQ(p.GetString("s"), "hé \"quoted\" ' text");
  // A key holds one type; asking for another answers the default.
  EXPECT_EQ(p.GetInt("f", 11), 11);
  EXPECT_EQ(p.GetString("a", "d"), "d");
  // Setting a key with another type replaces the old value and its type, so the integer -3 is gone
  // and the integer lookup gives its default.
  p.SetFloat("a", 1.5f);
  EXPECT_EQ(p.GetInt("a", 0), 0);
  EXPECT_FLOAT_EQ(p.GetFloat("a"), 1.5f);
  p.DeleteKey("a");
  EXPECT_FALSE(p.HasKey("a"));
  p.DeleteAll();
  EXPECT_TRUE(p.All().empty());
  // Missing keys and type mismatches are ordinary answers and log nothing.
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(PrefsTest, ValuesSurviveReopening) {
  {
    PreferenceStore p(file, &log);
    p.SetInt("launches", 3);
    p.SetString("name", "x");
    p.SetInt("gone", 1);
    p.DeleteKey("gone");
  }
  PreferenceStore p(file, &log);
  EXPECT_EQ(p.GetInt("launches"), 3);
  EXPECT_EQ(p.GetString("name"), "x");
  EXPECT_FALSE(p.HasKey("gone"));
  auto all = p.All();
  // The deletion was stored as well, so only two of the three keys come back.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "launches");
}

TEST_F(PrefsTest, AKilledWriterLeavesEveryCommittedValue) {
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipefd[0]);
    PreferenceStore p(file, nullptr);
    // The child never leaves this loop by itself; it writes until it is killed, so the kill can
    // land at any point of a write.
    for (int i = 0;; ++i) {
      p.SetInt("k" + std::to_string(i), i);
      p.SetString("last", std::to_string(i));
      // Report each value only after its Set returned (committed).
      if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // The parent must drop its copy of the write end, or the draining loop after the kill would
  // never see the end of the pipe and would hang.
  close(pipefd[1]);
  int last = -1, v = 0;
  while (last < 300 && read(pipefd[0], &v, sizeof v) == sizeof v) last = v;
  // By now at least 300 values have been reported. Reports still in the pipe also stand for
  // committed values, so they are drained before the check.
  kill(pid, SIGKILL);
  while (read(pipefd[0], &v, sizeof v) == sizeof v) last = v;
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_GE(last, 300);

  PreferenceStore p(file, &log);
  EXPECT_TRUE(logs.lines().empty()) << "the store must open cleanly after a kill";
  // Every key up to the last report must be there, with nothing missing in between.
  for (int i = 0; i <= last; ++i) ASSERT_EQ(p.GetInt("k" + std::to_string(i), -1), i) << i;
  // The child may have committed the next value and died before reporting it, so "last" can be
  // ahead of the report but never behind.
  EXPECT_GE(std::stoi(p.GetString("last", "-1")), last);
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideUnderANewNameAndAFreshStoreStarts) {
  // Replaces the store with the given text followed by the bytes 0 to 199; the text tells the two
  // damaged files apart later.
  auto spoil = [&](const std::string& text) {
    std::filesystem::remove(file);
    std::ofstream out(file, std::ios::binary);
    out << text;
    for (int i = 0; i < 200; ++i) out << char(i);
  };
  spoil("this is not a database, just some bytes that look nothing like SQLite");
  {
    PreferenceStore p(file, &log);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].level, LogLevel::Error);
    // The status keeps telling what was found on opening, even though the fresh store already
    // works.
    EXPECT_EQ(p.status(), PreferenceStore::Status::Corrupt);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
    p.SetInt("fresh", 1);
    EXPECT_EQ(p.GetInt("fresh"), 1);
  }
  {
    PreferenceStore again(file, &log);
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_EQ(again.status(), PreferenceStore::Status::Ok);
    // Still the one line from the first opening: the fresh file opens without complaint.
    EXPECT_EQ(logs.lines().size(), 1u);
  }
  // A second damaged file goes to a name of its own; the first one's evidence stays.
  const auto firstAside = Contents(dir.path() / "prefs.sqlite.corrupt");
  spoil("a second, different kind of garbage");
  PreferenceStore third(file, &log);
  EXPECT_EQ(logs.lines().size(), 2u);
  EXPECT_EQ(Contents(dir.path() / "prefs.sqlite.corrupt"), firstAside);
  // rfind with position 0 tests for a prefix, so the second file must have landed here under the
  // next free name.
  EXPECT_EQ(Contents(dir.path() / "prefs.sqlite.corrupt.1").rfind("a second", 0), 0u);
}

TEST_F(PrefsTest, ALockedStoreIsWaitedForThenLeftAsItIs) {
  {
    PreferenceStore p(file, &log);
    p.SetInt("PlayerMoney", 4200);
    p.SetInt("GameLaunchCount", 24);
  }
  // Another process holds the file locked past the wait.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The exclusive transaction shuts out readers as well as writers, so the store cannot even load
  // its values.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  {
    PreferenceStore p(file, &log);
    EXPECT_EQ(p.status(), PreferenceStore::Status::Busy);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].text.find("locked"), std::string::npos) << logs.lines()[0].text;
    // A locked file is healthy; treating it as corrupt would move the player's values away.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
    // The game plays on with values of its own, which never reach the file.
    EXPECT_EQ(p.GetInt("PlayerMoney", -1), -1);
    p.SetInt("PlayerMoney", 1);
  }
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  // In exclusive locking mode SQLite keeps its lock after the commit, so only closing the
  // connection frees the file.
  sqlite3_close(other);
  PreferenceStore p(file, &log);
  EXPECT_EQ(p.status(), PreferenceStore::Status::Ok);
  // The 1 set during the busy session was never written, so the earlier value is intact.
  EXPECT_EQ(p.GetInt("PlayerMoney"), 4200);
  EXPECT_EQ(p.GetInt("GameLaunchCount"), 24);
}

TEST_F(PrefsTest, ReadOnlyOpeningChangesNothingInTheFolder) {
  // Maps each file name to its bytes, so a new, missing or altered file makes two listings differ.
  auto listing = [&] {
    std::map<std::string, std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names[e.path().filename().string()] = Contents(e.path());
    return names;
  };
  using S = PreferenceStore::Status;
  // No store: nothing is created.
  {
    PreferenceStore p(file, &log, PreferenceStore::Mode::ReadOnly);
    EXPECT_EQ(p.status(), S::Missing);
    EXPECT_TRUE(p.All().empty());
  }
  EXPECT_TRUE(listing().empty());
  // A store closed cleanly: read without leaving a log or an index beside it.
  {
    PreferenceStore w(file, &log);
    w.SetInt("a", 1);
  }
  // Taken after the writer has closed, so that its own clean-up is not mistaken for a change by
  // the reader.
  auto before = listing();
  {
    PreferenceStore p(file, &log, PreferenceStore::Mode::ReadOnly);
    EXPECT_EQ(p.status(), S::Ok);
    EXPECT_EQ(p.GetInt("a"), 1);
    p.SetInt("a", 2);
    p.DeleteAll();
    EXPECT_EQ(p.GetInt("a"), 1) << "writes are refused";
  }
  EXPECT_EQ(listing(), before);
  // A store another process is writing: its latest values are read from its log.
  {
    PreferenceStore w(file, &log);
    w.SetInt("a", 3);
    // The writer is still open here, so the reader has to work beside it and see the value just
    // set.
    PreferenceStore p(file, &log, PreferenceStore::Mode::ReadOnly);
    EXPECT_EQ(p.GetInt("a"), 3);
  }
  // A damaged file is reported, not moved.
  std::filesystem::remove(file);
  { std::ofstream(file, std::ios::binary) << std::string(5000, 'x'); }
  before = listing();
  {
    PreferenceStore p(file, &log, PreferenceStore::Mode::ReadOnly);
    EXPECT_EQ(p.status(), S::Corrupt);
    // The caller gets a reason as text, and the listing below shows that the damaged file kept its
    // name and bytes.
    EXPECT_FALSE(p.error().empty());
  }
  EXPECT_EQ(listing(), before);
}

TEST_F(PrefsTest, AnUnwritableFolderStillGivesAWorkingSessionStore) {
  // The parent folders do not exist. The store still keeps values in memory for the session, and
  // the log tells that something went wrong.
  PreferenceStore p(dir.path() / "missing" / "deeper" / "prefs.sqlite", &log);
  p.SetInt("x", 5);
  EXPECT_EQ(p.GetInt("x"), 5);
  EXPECT_FALSE(logs.lines().empty());
}

TEST_F(PrefsTest, ARowWithoutAKeyIsSkippedAndTheRestIsRead) {
  // A valid database, so it is never moved aside; its table was made by hand and allows a
  // NULL key.
  Sql(file,
      "CREATE TABLE prefs(key TEXT, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT);"
      "INSERT INTO prefs VALUES(NULL, 0, 7, 0, NULL);"
      "INSERT INTO prefs VALUES('PlayerMoney', 0, 900, 0, NULL);");
  for (auto mode : {PreferenceStore::Mode::ReadOnly, PreferenceStore::Mode::ReadWrite}) {
    PreferenceStore p(file, &log, mode);
    EXPECT_EQ(p.status(), PreferenceStore::Status::Ok);
    EXPECT_EQ(p.GetInt("PlayerMoney"), 900);
    EXPECT_EQ(p.All().size(), 1u);
  }
  EXPECT_EQ(Mentions("rows without a key"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
}

TEST_F(PrefsTest, AForeignDatabaseIsMovedAsideUntouched) {
  Sql(file, "CREATE TABLE prefs(name TEXT, colour TEXT); INSERT INTO prefs VALUES('a', 'b');");
  const std::string before = Contents(file);
  PreferenceStore p(file, &log);
  EXPECT_EQ(p.status(), PreferenceStore::Status::Corrupt);
  EXPECT_TRUE(Contents(dir.path() / "prefs.sqlite.corrupt") == before);
  p.SetInt("fresh", 1);
  EXPECT_EQ(PreferenceStore(file, &log).GetInt("fresh"), 1);
}

// Another program holds the write lock (its readers do not stop ours): one wait, one line,
// then the run goes on in memory without waiting at every write.
TEST_F(PrefsTest, AStoreLockedWhileWritingWaitsOnceThenKeepsTheRunInMemory) {
  StoreMoney(900);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('held', 0, 1, 0, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    PreferenceStore p(file, &log);
    EXPECT_EQ(p.status(), PreferenceStore::Status::Ok);
    EXPECT_EQ(p.GetInt("PlayerMoney"), 900);
    for (int i = 0; i < 5; ++i) p.SetInt("PlayerMoney", 800 + i);
    p.DeleteKey("GameLaunchCount");
    EXPECT_EQ(p.GetInt("PlayerMoney"), 804);
    EXPECT_EQ(p.status(), PreferenceStore::Status::Busy);
  }
  ASSERT_EQ(logs.lines().size(), 1u) << logs.texts().back();
  EXPECT_NE(logs.lines()[0].text.find("locked"), std::string::npos) << logs.lines()[0].text;
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  PreferenceStore p(file, &log);
  EXPECT_EQ(p.GetInt("PlayerMoney"), 900);
  EXPECT_EQ(p.GetInt("GameLaunchCount"), 5);
}

// What is no regular file is never opened (a FIFO would hang the read, a link would be written
// through): the game moves it aside and starts afresh, `duel prefs` (ReadOnly) reports it.
TEST_F(PrefsTest, AnEntryThatIsNoRegularFileIsNeverOpened) {
  const std::filesystem::path outside = dir.path() / "outside.sqlite";
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  const std::vector<Case> cases = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"folder", [&] { std::filesystem::create_directory(file); }},
      {"link to a database",
       [&] {
         Sql(outside, "CREATE TABLE other(x); INSERT INTO other VALUES(1);");
         std::filesystem::create_symlink(outside, file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      std::filesystem::remove_all(e.path());
    c.plant();
    const std::string outsideBefore = Contents(outside);
    {
      PreferenceStore r(file, &log, PreferenceStore::Mode::ReadOnly);
      EXPECT_EQ(r.status(), PreferenceStore::Status::Corrupt);
      EXPECT_NE(r.error().find("not a regular file"), std::string::npos) << r.error();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
    logs.Clear();
    {
      PreferenceStore p(file, &log);
      EXPECT_EQ(p.status(), PreferenceStore::Status::Corrupt);
      p.SetInt("PlayerMoney", 5);
    }
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(std::filesystem::symlink_status(dir.path() / "prefs.sqlite.corrupt").type(),
              std::filesystem::file_type::not_found);
    EXPECT_EQ(PreferenceStore(file, &log).GetInt("PlayerMoney"), 5);
    EXPECT_EQ(Contents(outside), outsideBefore) << "nothing is written through a link";
  }
}

TEST_F(PrefsTest, ALinkPlantedAsTheLogIsMovedAsideAndTheStoreKept) {
  StoreMoney(900);
  const std::filesystem::path outside = dir.path() / "outside";
  { std::ofstream(outside) << "not yours"; }
  std::filesystem::path wal = file;
  wal += "-wal";
  std::filesystem::remove(wal);
  std::filesystem::create_symlink(outside, wal);
  {
    PreferenceStore p(file, &log);
    EXPECT_EQ(p.status(), PreferenceStore::Status::Ok);
    EXPECT_EQ(p.GetInt("PlayerMoney"), 900);
    p.SetInt("PlayerMoney", 950);
  }
  EXPECT_EQ(Contents(outside), "not yours");
  EXPECT_EQ(std::filesystem::symlink_status(wal.string() + ".corrupt").type(),
            std::filesystem::file_type::symlink);
  EXPECT_EQ(PreferenceStore(file, &log).GetInt("PlayerMoney"), 950);
}

// A read-only folder (a full phone mounts it so) still holds the player's values: they are
// read, one line says nothing will be kept, and the run plays on in memory. Root may write
// anywhere, so the store is opened by an unprivileged child then.
TEST_F(PrefsTest, AReadOnlyFolderIsReadAndTheRunKeptInMemory) {
  StoreMoney(900);
  ::chmod(dir.path().c_str(), 0555);
  ::chmod(file.c_str(), 0444);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    Logger childLog;
    int lines = 0;
    bool says = false;
    childLog.AddSink([&](const LogLine& l) {
      ++lines;
      says = l.text.find("nothing will be kept") != std::string::npos;
    });
    PreferenceStore p(file, &childLog);
    if (p.GetInt("PlayerMoney") != 900) ::_exit(1);
    p.SetInt("PlayerMoney", 850);
    if (p.GetInt("PlayerMoney") != 850) ::_exit(2);
    if (lines != 1 || !says) ::_exit(3);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(dir.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: money not read, 2: not kept in memory, 3: lines";
  EXPECT_EQ(PreferenceStore(file, &log).GetInt("PlayerMoney"), 900);
}

// A disk without room for the log's next pages: said once, the values kept in memory and
// stored when room returns. The file size limit makes every write past the first byte fail as
// a full disk would.
TEST_F(PrefsTest, AFullDiskKeepsTheValuesAndStoresThemWhenRoomReturns) {
  StoreMoney(900);
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  {
    PreferenceStore p(file, &log);
    rlimit tight = saved;
    tight.rlim_cur = 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    p.SetInt("PlayerMoney", 800);
    p.SetInt("GameLaunchCount", 6);
    p.SetString("DateInstalled", "2027-01-02 10:00:00");
    EXPECT_EQ(p.GetInt("PlayerMoney"), 800);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].level, LogLevel::Error);
    p.SetInt("TotalAttempts", 1);
    EXPECT_EQ(Mentions("is written again"), 1) << logs.texts().back();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  PreferenceStore p(file, &log);
  EXPECT_EQ(p.GetInt("PlayerMoney"), 800);
  EXPECT_EQ(p.GetInt("GameLaunchCount"), 6);
  EXPECT_EQ(p.GetString("DateInstalled"), "2027-01-02 10:00:00");
  EXPECT_EQ(p.GetInt("TotalAttempts"), 1);
}

TEST(DeviceIdTest, GeneratedOnceAndStable) {
  support::TempDir d;
  std::string a = DeviceUniqueIdentifier(d.path());
  // The second call must find what the first one left in the folder; a different folder gets a
  // different identifier.
  std::string b = DeviceUniqueIdentifier(d.path());
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a, b);
  support::TempDir other;
  EXPECT_NE(DeviceUniqueIdentifier(other.path()), a);
}

}  // namespace

namespace {

// A FIFO used to hang the launch, a folder gave a new id at every launch without a word.
TEST(DeviceIdTest, SomethingOtherThanAFileIsMovedAsideOnceAndTheNewIdKept) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
  };
  const std::vector<Case> cases = {
      {"FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
      {"link",
       [](const std::filesystem::path& f) {
         std::ofstream(f.string() + ".elsewhere") << "0123456789abcdef0123456789abcdef\n";
         std::filesystem::create_symlink(f.string() + ".elsewhere", f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::TempDir d;
    c.plant(d.path() / "device_id");
    Logger log;
    support::LogCapture logs(log);
    const std::string first = DeviceUniqueIdentifier(d.path(), &log);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, "0123456789abcdef0123456789abcdef") << "a link is not followed";
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].text.find("moved aside"), std::string::npos) << logs.texts()[0];
    EXPECT_EQ(DeviceUniqueIdentifier(d.path(), &log), first);
    EXPECT_EQ(logs.lines().size(), 1u);
  }
}

}  // namespace

namespace {

// A folder where the id cannot be stored (read-only, with a folder in its place) still gives
// the same id at every launch. Root may write anywhere: an unprivileged child asks.
TEST(DeviceIdTest, AFolderThatCannotKeepItStillGivesOneIdPerMachine) {
  if (!std::filesystem::exists("/etc/machine-id")) GTEST_SKIP() << "no /etc/machine-id";
  support::TempDir d;
  std::filesystem::create_directory(d.path() / "device_id");
  ::chmod(d.path().c_str(), 0555);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    const std::string ids = DeviceUniqueIdentifier(d.path()) + DeviceUniqueIdentifier(d.path());
    ::_exit(::write(fds[1], ids.data(), ids.size()) == 64 ? 0 : 1);
  }
  ::close(fds[1]);
  char buffer[65] = {};
  const ssize_t got = ::read(fds[0], buffer, 64);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(d.path().c_str(), 0755);
  ASSERT_EQ(got, 64);
  const std::string ids(buffer, 64);
  EXPECT_EQ(ids.substr(0, 32), ids.substr(32));
  EXPECT_TRUE(std::filesystem::is_directory(d.path() / "device_id"));
}

}  // namespace
