// The preference store: types, persistence, a killed writer and a corrupt file.
#include "engine/platform/prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/platform/log.h"
#include "support/harness.h"

using namespace engine;

namespace {

// Members are built in order: the capture attaches to log and the path is taken from dir, so both
// must stay declared ahead of their users.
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
