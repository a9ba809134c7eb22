// Headless frames end to end: the built `duel` plays a level with --frames at a small size, and
// the PNG files are checked for what a person would see in them rather than for exact pixels:
// the screens differ, a hit shows blood, nothing is a blank picture, and the game played the
// same with and without frames. Without an offscreen OpenGL ES context the tests skip. With a
// display (DUEL_WINDOW_TEST=1), the window plays as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/backends/gl/offscreen.h"
#include "engine/backends/gl/png_file.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kWidth = 180;
constexpr int kHeight = 320;

// The build folder's `duel`: from DUEL_BINARY_DIR when ctest sets it, else the folder above
// this test binary (build/tests/test_app -> build/duel).
fs::path DuelBinary() {
  if (const char* dir = std::getenv("DUEL_BINARY_DIR"); dir && *dir) return fs::path(dir) / "duel";
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("duel") : self.parent_path().parent_path() / "duel";
}

std::string Quote(const fs::path& p) {
  return "'" + p.string() + "'";
}

struct Outcome {
  int exitCode = -1;
  std::string out;  // stdout, then stderr
};

Outcome Duel(const std::string& args, const fs::path& scratch) {
  const fs::path errFile = scratch / "stderr.txt";
  const std::string command = Quote(DuelBinary()) + " " + args + " 2>" + Quote(errFile);
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  run.out += std::string(std::istreambuf_iterator<char>(err), {});
  return run;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Frame {
  int sequence = 0;
  long worldFrame = 0;
  std::string reason;
  engine::Bitmap image;
};

// Every PNG of the folder in sequence order; a name that does not follow the pattern fails.
std::vector<Frame> ReadFrames(const fs::path& folder) {
  static const std::regex kName(R"((\d{5})_f(\d{6})_([A-Za-z0-9_+\-]+)\.png)");
  std::vector<Frame> frames;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, kName)) {
      ADD_FAILURE() << "unexpected file name " << name;
      continue;
    }
    std::string error;
    auto image = engine::gl::ReadPng(entry.path(), error);
    if (!image) {
      ADD_FAILURE() << name << ": " << error;
      continue;
    }
    frames.push_back({std::stoi(m[1]), std::stol(m[2]), m[3], std::move(*image)});
  }
  std::sort(frames.begin(), frames.end(),
            [](const Frame& a, const Frame& b) { return a.sequence < b.sequence; });
  return frames;
}

// Pixels of the duel's blood: a strong, pure red that nothing else on the screen wears.
int BloodPixels(const engine::Bitmap& b) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const engine::Rgba8 c = b.At(x, y);
      if (c.r >= 100 && c.g <= 30 && c.b <= 30) ++n;
    }
  return n;
}

// Spread of brightness: 0 for a picture of one flat colour.
int BrightnessRange(const engine::Bitmap& b) {
  int lo = 255 * 3, hi = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const engine::Rgba8 c = b.At(x, y);
      const int v = c.r + c.g + c.b;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  return hi - lo;
}

// Mean absolute difference per channel, 0..255.
double Difference(const engine::Bitmap& a, const engine::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i)
    sum += std::abs(int(a.pixels()[i]) - int(b.pixels()[i]));
  return sum / static_cast<double>(a.pixels().size());
}

std::vector<json> ReadTrace(const fs::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(json::parse(line));
  return lines;
}

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!engine::gl::OffscreenRenderer::Create(error))
      GTEST_SKIP() << "no offscreen OpenGL ES on this machine: " << error;
  }
  support::TempDir dir;
};

// The offscreen renderer's driver keeps nothing in the user's cache (Mesa's shader cache
// went to ~/.cache/mesa_shader_cache): a headless run writes only into its data folder and
// the folders it is given.
TEST_F(Frames, TheRendererWritesNothingOutsideTheRunsFolders) {
  const fs::path home = dir.path() / "home";
  fs::create_directories(home);
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* oldCache = std::getenv("XDG_CACHE_HOME");
  const std::string savedCache = oldCache ? oldCache : "";
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
  const Outcome run =
      Duel("--headless --seed 1 --max-seconds 1 --data-dir " + Quote(dir.path() / "data") +
               " --frames " + Quote(dir.path() / "frames") + " --frame-size 64x48",
           dir.path());
  ::setenv("HOME", oldHome.c_str(), 1);
  if (oldCache)
    ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::vector<std::string> written;
  for (const auto& e : fs::recursive_directory_iterator(home)) written.push_back(e.path());
  EXPECT_TRUE(written.empty()) << written.front();
}

TEST_F(Frames, OneLevelShowsEachScreenBloodAfterAHitAndPlaysAsWithout) {
  const std::string play = "--headless --seed 1 --autoplay levels=1,table=3,shoot=perfect";
  const fs::path a = dir.path() / "a", b = dir.path() / "b";
  fs::create_directories(a);
  fs::create_directories(b);
  const Outcome run =
      Duel(play + " --data-dir " + Quote(a / "data") + " --trace " + Quote(a / "trace.jsonl") +
               " --frames " + Quote(a / "frames") + " --frame-size " + std::to_string(kWidth) +
               "x" + std::to_string(kHeight),
           a);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("PNG frames in"), std::string::npos) << run.out;

  // Rendering changes nothing in the game: the same run without frames, the same trace.
  const Outcome plain =
      Duel(play + " --data-dir " + Quote(b / "data") + " --trace " + Quote(b / "trace.jsonl"), b);
  ASSERT_EQ(plain.exitCode, 0) << plain.out;
  EXPECT_EQ(ReadFile(a / "trace.jsonl"), ReadFile(b / "trace.jsonl"));

  const std::vector<Frame> frames = ReadFrames(a / "frames");
  ASSERT_GE(frames.size(), 10u);
  long lastWorldFrame = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    SCOPED_TRACE(f.reason);
    EXPECT_EQ(f.sequence, static_cast<int>(i));
    EXPECT_GE(f.worldFrame, lastWorldFrame);
    lastWorldFrame = f.worldFrame;
    EXPECT_EQ(f.image.width(), kWidth);
    EXPECT_EQ(f.image.height(), kHeight);
    EXPECT_GT(BrightnessRange(f.image), 120) << "a flat picture";
  }
  EXPECT_EQ(frames.front().reason, "start");

  // The bet screen's frame, and the one before it: the tap-to-start screen.
  auto bet = std::find_if(frames.begin(), frames.end(), [](const Frame& f) {
    return f.reason.find("screen-BetCanvas") != std::string::npos;
  });
  ASSERT_NE(bet, frames.end());
  ASSERT_NE(bet, frames.begin());
  EXPECT_GT(Difference((bet - 1)->image, bet->image), 8.0);
  // Every shot has its picture, and another one a moment later.
  const std::vector<json> trace = ReadTrace(a / "trace.jsonl");
  long firstShot = -1, firstDeath = -1;
  int shots = 0;
  for (const json& line : trace) {
    if (line["kind"] == "shot") {
      ++shots;
      if (firstShot < 0) firstShot = line["frame"].get<long>();
    }
    if (line["kind"] == "dead" && firstDeath < 0) firstDeath = line["frame"].get<long>();
  }
  ASSERT_GT(firstDeath, 0) << "nobody was hit";
  int shotReasons = 0, afterReasons = 0;
  static const std::regex kShot(R"(shot-\d+(-after)?)");
  for (const Frame& f : frames)
    for (std::sregex_iterator it(f.reason.begin(), f.reason.end(), kShot), end; it != end; ++it)
      ++((*it)[1].matched ? afterReasons : shotReasons);
  EXPECT_EQ(shotReasons, shots);
  EXPECT_EQ(afterReasons, shots);

  // Before the first shot there is no blood on the screen; within a second of the first hit
  // there is.
  int before = 0, after = 0;
  for (const Frame& f : frames) {
    if (f.worldFrame < firstShot) before = std::max(before, BloodPixels(f.image));
    if (f.worldFrame >= firstDeath && f.worldFrame <= firstDeath + 60)
      after = std::max(after, BloodPixels(f.image));
  }
  EXPECT_LE(before, 2);
  EXPECT_GE(after, 20);
}

TEST_F(Frames, AFramesFolderLosesOnlyTheFramesOfAnEarlierRun) {
  const fs::path frames = dir.path() / "frames";
  fs::create_directories(frames);
  std::ofstream(frames / "00099_f000001_screen-BetCanvas.png") << "old";
  std::ofstream(frames / "notes.txt") << "mine";
  std::ofstream(frames / "holiday.png") << "mine";
  const Outcome run = Duel("--headless --max-seconds 0.1 --frames " + Quote(frames) +
                               " --data-dir " + Quote(dir.path() / "data"),
                           dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(fs::exists(frames / "00099_f000001_screen-BetCanvas.png"));
  EXPECT_TRUE(fs::exists(frames / "notes.txt"));
  EXPECT_TRUE(fs::exists(frames / "holiday.png"));
  EXPECT_TRUE(fs::exists(frames / "00000_f000001_start.png"));
}

// A smaller frame is the same picture as the screen-sized one, the UI and the scene together.
TEST_F(Frames, AFrameOfAnotherSizeShowsTheScreensPictureScaled) {
  auto startFrame = [&](const std::string& size) {
    const fs::path folder = dir.path() / size;
    const Outcome run =
        Duel("--headless --max-seconds 0.05 --frames " + Quote(folder) + " --frame-size " + size +
                 " --data-dir " + Quote(dir.path() / ("data" + size)),
             dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::string error;
    auto image = engine::gl::ReadPng(folder / "00000_f000001_start.png", error);
    EXPECT_TRUE(image) << error;
    return image ? *image : engine::Bitmap();
  };
  const engine::Bitmap full = startFrame("540x960"), small = startFrame("180x320");
  ASSERT_EQ(full.width(), 540);
  ASSERT_EQ(small.width(), 180);
  // The full frame averaged over 3 x 3 blocks.
  engine::Bitmap reduced(180, 320);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 180; ++x) {
      int sum[4] = {};
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
          const engine::Rgba8 c = full.At(x * 3 + dx, y * 3 + dy);
          sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
        }
      reduced.Set(x, y,
                  {static_cast<std::uint8_t>(sum[0] / 9), static_cast<std::uint8_t>(sum[1] / 9),
                   static_cast<std::uint8_t>(sum[2] / 9), static_cast<std::uint8_t>(sum[3] / 9)});
    }
  EXPECT_LT(Difference(reduced, small), 2.0);
  EXPECT_GT(BrightnessRange(small), 120);
}

// Width over height of the largest patch of the HUD's gold in the top sixth of a picture: the
// coin of the money bar (its "$" and the amount beside it are smaller patches).
double CoinShape(const engine::Bitmap& b) {
  const int w = b.width(), h = b.height() / 6;
  auto gold = [&](int x, int y) {
    const engine::Rgba8 c = b.At(x, y);
    return c.r >= 200 && c.g >= 150 && c.g <= 230 && c.b <= 110;
  };
  std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
  int bestCount = 0;
  double bestShape = 0;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (seen[static_cast<std::size_t>(y0 * w + x0)] || !gold(x0, y0)) continue;
      int count = 0, left = x0, right = x0, top = y0, bottom = y0;
      std::vector<std::pair<int, int>> todo = {{x0, y0}};
      seen[static_cast<std::size_t>(y0 * w + x0)] = 1;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++count;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          char& mark = seen[static_cast<std::size_t>(ny * w + nx)];
          if (!mark && gold(nx, ny)) {
            mark = 1;
            todo.push_back({nx, ny});
          }
        }
      }
      if (count > bestCount) {
        bestCount = count;
        bestShape = double(right - left + 1) / double(bottom - top + 1);
      }
    }
  return bestCount >= 30 ? bestShape : 0;
}

// A frame of another shape than the screen's is a phone of that shape, not the 540x960 picture
// stretched: the HUD's round coin stays round on a tall phone and on one held sideways.
TEST_F(Frames, AFrameOfAnotherShapeShowsAPhoneOfThatShape) {
  for (const char* size : {"222x480", "640x360"}) {
    SCOPED_TRACE(size);
    const fs::path folder = dir.path() / size;
    const Outcome run = Duel("--headless --seed 1 --autoplay levels=1 --max-seconds 7.5 --frames " +
                                 Quote(folder) + " --frame-size " + size + " --data-dir " +
                                 Quote(dir.path() / (std::string("data") + size)),
                             dir.path());
    EXPECT_EQ(run.exitCode, 3) << run.out;  // stopped before the level was played
    const std::vector<Frame> frames = ReadFrames(folder);
    auto bet = std::find_if(frames.begin(), frames.end(), [](const Frame& f) {
      return f.reason.find("screen-BetCanvas") != std::string::npos;
    });
    ASSERT_NE(bet, frames.end());
    const double shape = CoinShape(bet->image);
    EXPECT_GT(shape, 0.85);
    EXPECT_LT(shape, 1.18);
  }
}

TEST_F(Frames, FrameOptionsAreCheckedBeforeAnythingRuns) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--frame-size 0x320", "--frame-size takes WIDTHxHEIGHT"},
      {"--frame-size 180", "--frame-size takes WIDTHxHEIGHT"},
      {"--frame-size 180x320x2", "--frame-size takes WIDTHxHEIGHT"},
      {"--frame-size 99999x320", "--frame-size takes WIDTHxHEIGHT"},
      {"--frame-every -1", "--frame-every takes a number of seconds, 0 or more"},
      {"--frame-every nan", "--frame-every takes a number of seconds, 0 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const fs::path frames = dir.path() / "frames";
    const Outcome run = Duel(std::string("--headless --max-seconds 0.1 --frames ") + Quote(frames) +
                                 " " + c.args + " --data-dir " + Quote(dir.path() / "data"),
                             dir.path());
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(frames));
  }
  // A frames folder that cannot be made is refused too.
  const fs::path blocker = dir.path() / "file";
  std::ofstream(blocker) << "x";
  const Outcome run = Duel("--headless --max-seconds 0.1 --frames " + Quote(blocker / "frames") +
                               " --data-dir " + Quote(dir.path() / "data"),
                           dir.path());
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_NE(run.out.find("cannot create the frames folder"), std::string::npos) << run.out;
}

// The window needs a display: this case runs only when DUEL_WINDOW_TEST=1 (for example under
// xvfb-run), as the engine's window tests do.
TEST(WindowGame, OpensPlaysInRealTimeAndQuitsCleanly) {
  const char* on = std::getenv("DUEL_WINDOW_TEST");
  if (!on || std::string(on) != "1") GTEST_SKIP() << "set DUEL_WINDOW_TEST=1 with a display";
  support::TempDir dir;
  const Outcome run = Duel("--max-seconds 3 --data-dir " + Quote(dir.path() / "data") +
                               " --trace " + Quote(dir.path() / "trace.jsonl"),
                           dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("no display"), std::string::npos) << run.out;
  // About 3 s of real time at up to 60 frames a second: the loop waits for the display's pace
  // rather than running free. How many frames a slow machine's GL manages is not the game's.
  long frames = 0;
  std::sscanf(run.out.c_str(), "duel: %ld frames", &frames);
  EXPECT_GE(frames, 1) << run.out;
  EXPECT_LE(frames, 200) << run.out;
  EXPECT_NE(ReadFile(dir.path() / "trace.jsonl").find("\"scene\",\"name\":\"Game\""),
            std::string::npos);
}

}  // namespace
