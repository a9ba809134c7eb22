// The services' files in the data folder are written only inside it: a link planted in place
// of their folders is moved aside, never written through, and a FIFO is never waited on.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/world.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/services/remote_config.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace engine::services;

class DataFolderEntries : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so both folders exist by the time a
  // test plants an entry and makes its world.
  DataFolderEntries() {
    fs::create_directories(data);
    fs::create_directories(elsewhere);
  }
  std::unique_ptr<engine::World> MakeWorld() {
    engine::WorldOptions options;
    options.persistentDataPath = data;
    options.logToStderr = false;
    auto world = std::make_unique<engine::World>(options);
    logs = std::make_unique<support::LogCapture>(world->log());
    return world;
  }
  int Mentions(const std::string& text) const {
    int n = 0;
    // A line counts once, however often the text occurs in it.
    for (const auto& l : logs->lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }
  support::TempDir dir;
  fs::path data = dir.path() / "data";
  fs::path elsewhere = dir.path() / "elsewhere";
  std::unique_ptr<support::LogCapture> logs;
};

TEST_F(DataFolderEntries, TheRecordsFolderAsALinkIsMovedAsideAndNeverWrittenThrough) {
  fs::create_directory_symlink(elsewhere, data / "analytics");
  {
    auto world = MakeWorld();
    auto& recorder = world->Service<AnalyticsRecorder>();
    recorder.Append(AnalyticsService::Firebase, R"({"op":"LogEvent","name":"a"})");
    recorder.Flush();
    world->Step(1.0f / 60);
    EXPECT_EQ(Mentions("moved aside"), 1);
    // The capture was built on this world's log, so it is let go before the world is destroyed at
    // the closing brace.
    logs.reset();
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
  // symlink_status does not follow the last path component, so a link still standing here would
  // read as a symlink and not as a directory.
  EXPECT_EQ(fs::symlink_status(data / "analytics").type(), fs::file_type::directory);
  EXPECT_TRUE(fs::exists(data / "analytics" / "firebase.jsonl"));
}

TEST_F(DataFolderEntries, TheRemoteStateFolderAsALinkIsMovedAsideAndAFifoNeverRead) {
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "state.json as a FIFO" : "remote_config/ as a link");
    // Removing the folder deletes a link inside it but not what the link points to, so the second
    // pass starts from an empty folder and elsewhere stays.
    fs::remove_all(data);
    fs::create_directories(data);
    if (fifo) {
      fs::create_directory(data / "remote_config");
      // Opening a FIFO for reading normally blocks until a writer appears, and this one has no
      // writer.
      ASSERT_EQ(::mkfifo((data / "remote_config" / "state.json").c_str(), 0644), 0);
    } else {
      fs::create_directory_symlink(elsewhere, data / "remote_config");
    }
    {
      auto world = MakeWorld();
      auto& rc = world->Service<RemoteConfig>();
      bool done = false;
      rc.FetchAsync(0s, [&](const FetchResult&) { done = true; });
      // Real time bounds the wait, so a completion that never comes fails the test instead of
      // looping on.
      const auto deadline = std::chrono::steady_clock::now() + 20s;
      while (!done && std::chrono::steady_clock::now() < deadline) {
        world->Step(1.0f / 60);
        std::this_thread::sleep_for(1ms);
      }
      ASSERT_TRUE(done);
      logs.reset();
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(fs::symlink_status(data / "remote_config" / "state.json").type(),
              fs::file_type::regular);
  }
}

}  // namespace
