// The preference store: types, persistence, a killed writer and a corrupt file.
#include "engine/platform/prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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
  p.SetFloat("a", 1.5f);
  EXPECT_EQ(p.GetInt("a", 0), 0);
  EXPECT_FLOAT_EQ(p.GetFloat("a"), 1.5f);
  p.DeleteKey("a");
  EXPECT_FALSE(p.HasKey("a"));
  p.DeleteAll();
  EXPECT_TRUE(p.All().empty());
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
    for (int i = 0;; ++i) {
      p.SetInt("k" + std::to_string(i), i);
      p.SetString("last", std::to_string(i));
      // Report each value only after its Set returned (committed).
      if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  close(pipefd[1]);
  int last = -1, v = 0;
  while (last < 300 && read(pipefd[0], &v, sizeof v) == sizeof v) last = v;
  kill(pid, SIGKILL);
  while (read(pipefd[0], &v, sizeof v) == sizeof v) last = v;
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_GE(last, 300);

  PreferenceStore p(file, &log);
  EXPECT_TRUE(logs.lines().empty()) << "the store must open cleanly after a kill";
  for (int i = 0; i <= last; ++i) ASSERT_EQ(p.GetInt("k" + std::to_string(i), -1), i) << i;
  EXPECT_GE(std::stoi(p.GetString("last", "-1")), last);
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
  {
    std::ofstream out(file, std::ios::binary);
    out << "this is not a database, just some bytes that look nothing like SQLite";
    for (int i = 0; i < 200; ++i) out << char(i);
  }
  PreferenceStore p(file, &log);
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
  p.SetInt("fresh", 1);
  EXPECT_EQ(p.GetInt("fresh"), 1);
  PreferenceStore again(file, &log);
  EXPECT_EQ(again.GetInt("fresh"), 1);
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(PrefsTest, AnUnwritableFolderStillGivesAWorkingSessionStore) {
  PreferenceStore p(dir.path() / "missing" / "deeper" / "prefs.sqlite", &log);
  p.SetInt("x", 5);
  EXPECT_EQ(p.GetInt("x"), 5);
  EXPECT_FALSE(logs.lines().empty());
}

TEST(DeviceIdTest, GeneratedOnceAndStable) {
  support::TempDir d;
  std::string a = DeviceUniqueIdentifier(d.path());
  std::string b = DeviceUniqueIdentifier(d.path());
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a, b);
  support::TempDir other;
  EXPECT_NE(DeviceUniqueIdentifier(other.path()), a);
}

}  // namespace
