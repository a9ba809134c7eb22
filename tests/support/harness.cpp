/*
 * Gives tests a disposable engine world. The fixture builds it from Options(), then attaches a log
 * capture that refers to that world's logger, so teardown and Relaunch() must drop the capture
 * before the world. The temp folder belongs to the fixture, so its files survive a relaunch.
 */
#include "support/harness.h"

#include <atomic>
#include <cstdlib>
#include <random>

namespace support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("duel-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // Also false when the folder already exists, so a taken name is never adopted and the loop
    // draws another.
    if (std::filesystem::create_directory(p, ec)) {
      path_ = p;
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture(engine::Logger& log) : log_(log) {
  // The callback holds a raw `this`, so the sink must be removed before lines_ is destroyed.
  sink_ = log_.AddSink([this](const engine::LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() {
  log_.RemoveSink(sink_);
}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(const std::string& text) const {
  return Count(text) > 0;
}

// Compares whole texts: "load" does not count a line "loaded".
int LogCapture::Count(const std::string& text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

std::filesystem::path SourceRoot() {
  // An empty variable counts as unset; the fallback strips harness.cpp, support and tests from the
  // path.
  if (const char* dir = std::getenv("DUEL_SOURCE_DIR"); dir && *dir) return dir;
  // Relative to the build folder when the compiler ran behind ccache with a base folder.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::filesystem::path SourceContent() {
  return SourceRoot() / "game" / "assets";
}

engine::WorldOptions TestWorld::Options() const {
  engine::WorldOptions o;
  o.seed = 12345;
  o.persistentDataPath = dir.path() / "persistent";
  // Read on every call, so a changed contentDir takes effect at the next Relaunch().
  o.dataPath = contentDir;
  o.productName = "Test Game";
  return o;
}

TestWorld::TestWorld() {
  world = std::make_unique<engine::World>(Options());
  logs = std::make_unique<LogCapture>(world->log());
}

TestWorld::~TestWorld() {
  logs.reset();
  world.reset();
}

void TestWorld::Relaunch() {
  logs.reset();
  world.reset();
  world = std::make_unique<engine::World>(Options());
  logs = std::make_unique<LogCapture>(world->log());
}

void TestWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world->Step(dt);
}

void TestWorld::Advance(double seconds, float dt) {
  world->Advance(seconds, dt);
}

}  // namespace support
