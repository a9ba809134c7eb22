#pragma once
// The stepping harness: a world with its own temporary data folder, deterministic frames and a
// capture of every log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace support {

/// A fresh folder under the system's temp directory, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Records every line a logger writes while it is alive.
class LogCapture {
 public:
  explicit LogCapture(engine::Logger& log);
  ~LogCapture();
  const std::vector<engine::LogLine>& lines() const { return lines_; }
  /// Texts only, in order.
  std::vector<std::string> texts() const;
  bool Contains(const std::string& text) const;
  int Count(const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  engine::Logger& log_;
  int sink_;
  std::vector<engine::LogLine> lines_;
};

/// The source tree (DUEL_SOURCE_DIR, which ctest sets, else found from this file's path).
std::filesystem::path SourceRoot();
/// The duel's shipped content in the source tree, which the tests' worlds read by default.
std::filesystem::path SourceContent();

/// Fixture: `world` is current on this thread, with a temp persistent folder and captured logs.
class TestWorld : public ::testing::Test {
 protected:
  TestWorld();
  ~TestWorld() override;

  /// Builds a new world on the same data folder (a second launch).
  void Relaunch();
  /// Runs `frames` frames of `dt` seconds each.
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  /// Runs frames of `dt` until `seconds` have passed.
  void Advance(double seconds, float dt = 1.0f / 60.0f);
  engine::WorldOptions Options() const;

  TempDir dir;
  /// The content folder of the worlds made from now on: the source tree's game/assets.
  std::filesystem::path contentDir = SourceContent();
  std::unique_ptr<engine::World> world;
  std::unique_ptr<LogCapture> logs;
};

}  // namespace support
