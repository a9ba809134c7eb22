// What a running `duel` has mapped: a headless run none of the window, GL or sound libraries
// (they are modules loaded on first use), a run that writes frames the GL module and EGL but
// still no window or sound library. The process is read while it plays, after its first frames.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "duel_process.h"
#include "engine/backends/gl/offscreen.h"
#include "support/harness.h"

extern char** environ;

namespace {

using namespace duel_test;

// The libraries a run maps only to open a window, to play sound, or to render (GL's own and
// the display libraries its driver brings along), with the modules that carry them.
const std::vector<std::string> kWindowAndSound = {
    "libglfw",  "engine_window_glfw.so", "libopenal", "libasound", "libsndio",
    "libpulse", "engine_audio_openal.so"};
const std::vector<std::string> kGlAndDisplay = {"libEGL",          "libGLESv2", "libGLdispatch",
                                                "engine_gl_es.so", "libX11",    "libxcb",
                                                "libXau",          "libwayland"};

// The file names of everything `pid` has mapped.
std::set<std::string> MappedFiles(pid_t pid) {
  std::set<std::string> files;
  std::istringstream maps(ReadFile("/proc/" + std::to_string(pid) + "/maps"));
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos) files.insert(fs::path(line.substr(slash)).filename());
  }
  return files;
}

std::vector<std::string> Matching(const std::set<std::string>& files,
                                  const std::vector<std::string>& names) {
  std::vector<std::string> found;
  for (const std::string& file : files)
    for (const std::string& name : names)
      if (file.starts_with(name)) found.push_back(file);
  return found;
}

// A `duel` playing in real time (so that it is still running when read), killed at the end.
class RunningDuel {
 public:
  RunningDuel(const fs::path& folder, const std::vector<std::string>& extra) {
    trace_ = folder / "trace.jsonl";
    std::vector<std::string> args = {DuelBinary().string(),
                                     "--headless",
                                     "--seed",
                                     "1",
                                     "--speed",
                                     "1",
                                     "--max-seconds",
                                     "600",
                                     "--autoplay",
                                     "levels=1,shoot=perfect",
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--trace",
                                     trace_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (folder / "out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningDuel() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  RunningDuel(const RunningDuel&) = delete;
  RunningDuel& operator=(const RunningDuel&) = delete;

  // Waits until the trace shows a frame after the first (false if the run ended before).
  bool PastFirstFrames() {
    if (pid_ <= 0) return false;
    // Only so that a broken build fails instead of hanging; no speed is assumed.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < giveUp) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      // The last line may be half written.
      std::istringstream lines(ReadFile(trace_));
      std::string text;
      while (std::getline(lines, text)) {
        const json line = json::parse(text, nullptr, false);
        if (line.is_object() && line.value("frame", 0) >= 2) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  fs::path trace_;
};

class HeadlessLibraries : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(DuelBinary())) << DuelBinary() << " is not built";
  }
  support::TempDir dir;
};

TEST_F(HeadlessLibraries, AHeadlessRunMapsNoWindowGlOrSoundLibrary) {
  RunningDuel duel(dir.path(), {});
  ASSERT_TRUE(duel.PastFirstFrames()) << ReadFile(dir.path() / "out.txt");
  const std::set<std::string> files = MappedFiles(duel.pid());
  // What it links is there, so the maps were read.
  ASSERT_FALSE(Matching(files, {"libsqlite3"}).empty());
  EXPECT_EQ(Matching(files, kWindowAndSound), std::vector<std::string>{});
  EXPECT_EQ(Matching(files, kGlAndDisplay), std::vector<std::string>{});
}

TEST_F(HeadlessLibraries, FramesLoadTheGlModuleButNoWindowOrSound) {
  std::string error;
  if (!engine::gl::OffscreenRenderer::Create(error))
    GTEST_SKIP() << "no offscreen OpenGL ES on this machine: " << error;
  RunningDuel duel(dir.path(), {"--frames", (dir.path() / "frames").string()});
  ASSERT_TRUE(duel.PastFirstFrames()) << ReadFile(dir.path() / "out.txt");
  const std::set<std::string> files = MappedFiles(duel.pid());
  EXPECT_FALSE(Matching(files, {"engine_gl_es.so"}).empty());
  EXPECT_FALSE(Matching(files, {"libEGL"}).empty());
  EXPECT_EQ(Matching(files, kWindowAndSound), std::vector<std::string>{});
}

}  // namespace
