#include "frame_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/scenes/names.h"
#include "game/scenes/sound_cues.h"
#include "engine/backends/gl/offscreen.h"
#include "engine/backends/gl/png_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "game/duel/player_controller.h"
#include "sdk/monetisation/monetisation_content.h"

namespace duel_app {

namespace {

constexpr int kMaxFrameSide = 8192;
// The file name lists at most this many reasons (a busy frame can have a dozen).
constexpr std::size_t kMaxReasonsInName = 3;
// A shot's second picture, once its effects have spread.
constexpr double kAfterShotSeconds = 0.25;

template <std::size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The screens the trace reports: the HUD's, the start-up screens and the monetisation windows.
bool IsTracedScreen(std::string_view name) {
  return In(content::names::kTracedScreens, name) ||
         In(content::names::kTracedStartScreens, name) || In(monetisation::kTracedScreens, name);
}

// Lower ranks come first in the name: what happened to someone, then what appeared.
int Rank(const std::string& reason) {
  if (reason.starts_with("shot") || reason.starts_with("scene")) return 0;
  if (reason.starts_with("screen")) return 1;
  if (reason.starts_with("hide")) return 2;
  return 3;
}

// A file this writer makes: "00042_f001234_<reasons>.png".
bool IsFrameFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  auto digits = [&](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
      if (i >= name.size() || name[i] < '0' || name[i] > '9') return false;
    return true;
  };
  return name.size() >= 19 && digits(0, 5) && name.compare(5, 2, "_f") == 0 && digits(7, 6) &&
         name[13] == '_' && file.extension() == ".png";
}

}  // namespace

engine::Screen ScreenFor(const engine::Screen& screen, int width, int height) {
  engine::Screen shaped = screen;
  if (width <= 0 || height <= 0 || screen.height <= 0) return shaped;
  const double wide = static_cast<double>(screen.height) * width / height;
  shaped.width = static_cast<int>(std::clamp(std::lround(wide), 1L, long{kMaxFrameSide}));
  return shaped;
}

bool ParseFrameSize(std::string_view text, int& width, int& height, std::string& error) {
  const std::size_t x = text.find_first_of("xX");
  auto number = [](std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 1 && out <= kMaxFrameSide;
  };
  int w = 0, h = 0;
  if (x == std::string_view::npos || !number(text.substr(0, x), w) ||
      !number(text.substr(x + 1), h)) {
    error = "--frame-size takes WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxFrameSide) +
            " each), not '" + std::string(text) + "'";
    return false;
  }
  width = w;
  height = h;
  return true;
}

FrameWriter::FrameWriter(engine::World& world, FrameOptions options)
    : world_(world), options_(std::move(options)) {}

std::unique_ptr<FrameWriter> FrameWriter::Create(engine::World& world, const FrameOptions& options,
                                                 std::string& error) {
  // The renderer first: a machine that cannot draw is told so before any folder is made.
  std::unique_ptr<FrameWriter> w(new FrameWriter(world, options));
  std::string why;
  w->renderer_ = engine::gl::OffscreenRenderer::Create(why);
  if (!w->renderer_) {
    error = "cannot render frames offscreen: " + why;
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.folder, ec);
  if (ec) {
    error = "cannot create the frames folder '" + options.folder.string() + "': " + ec.message();
    return nullptr;
  }
  // The frames of an earlier run in this folder would mix with this run's; only files named as
  // this writer names them go.
  for (const auto& entry : std::filesystem::directory_iterator(options.folder, ec))
    if (entry.is_regular_file() && IsFrameFile(entry.path()))
      std::filesystem::remove(entry.path(), ec);
  world.activeSelfChanged.Subscribe(w.get(), &FrameWriter::ActiveChanged);
  w->nextPeriodic_ = options.every;
  world.screen() = ScreenFor(world.screen(), options.width, options.height);
  return w;
}

FrameWriter::~FrameWriter() {
  world_.activeSelfChanged.Unsubscribe(this, &FrameWriter::ActiveChanged);
}

const std::string& FrameWriter::renderer() const {
  return renderer_->description();
}

void FrameWriter::ActiveChanged(engine::SceneObject& object, bool shown) {
  if (!IsTracedScreen(object.name)) return;
  reasons_.push_back((shown ? "screen-" : "hide-") + object.name);
}

void FrameWriter::PollShots() {
  // Seats come and go with the tables; a participant is followed while it lives.
  std::erase_if(seats_, [](const Seat& s) { return !s.player; });
  for (PlayerController* p : world_.FindAllOfType<PlayerController>()) {
    auto it = std::find_if(seats_.begin(), seats_.end(),
                           [p](const Seat& s) { return s.player.get() == p; });
    if (it == seats_.end()) {
      seats_.push_back({engine::Ref<PlayerController>(*p), p->HasShot});
      continue;
    }
    if (p->HasShot && !it->hasShot && content::PulledTrigger(*p)) {
      const std::string shot = "shot-" + std::to_string(p->SeatIndex());
      reasons_.push_back(shot);
      followUps_.emplace_back(world_.time().time + kAfterShotSeconds, shot + "-after");
    }
    it->hasShot = p->HasShot;
  }
}

bool FrameWriter::AfterFrame() {
  ++frames_;
  PollShots();
  const double now = world_.time().time;
  for (auto it = followUps_.begin(); it != followUps_.end();) {
    if (now + 1e-9 < it->first) {
      ++it;
      continue;
    }
    reasons_.push_back(it->second);
    it = followUps_.erase(it);
  }
  if (options_.every > 0 && now + 1e-9 >= nextPeriodic_) {
    reasons_.push_back("every");
    while (nextPeriodic_ <= now + 1e-9) nextPeriodic_ += options_.every;
  }
  if (frames_ == 1) {
    // What the scene's build switched on and off is simply the first picture.
    reasons_.assign(1, "start");
    scene_ = world_.activeSceneName();
  } else if (world_.activeSceneName() != scene_) {
    // Likewise for a new scene: its first picture, not every object its build set up.
    scene_ = world_.activeSceneName();
    reasons_.assign(1, "scene-" + scene_);
  }
  if (reasons_.empty()) return true;
  std::stable_sort(reasons_.begin(), reasons_.end(),
                   [](const std::string& a, const std::string& b) { return Rank(a) < Rank(b); });
  reasons_.erase(std::unique(reasons_.begin(), reasons_.end()), reasons_.end());
  std::string reason;
  for (std::size_t i = 0; i < reasons_.size() && i < kMaxReasonsInName; ++i)
    reason += (i ? "_" : "") + reasons_[i];
  reasons_.clear();
  return Write(reason);
}

bool FrameWriter::Write(const std::string& reason) {
  char prefix[48];
  std::snprintf(prefix, sizeof prefix, "%05d_f%06lld_", written_,
                static_cast<long long>(world_.time().frameCount));
  const std::filesystem::path file = options_.folder / (prefix + reason + ".png");
  std::string error;
  bool ok = false;
  renderer_->Attach(world_);
  if (world_.Service<engine::RenderSystem>().RenderAt(options_.width, options_.height)) {
    ok = renderer_->SaveFrame(file, error);
  } else {
    error = "nothing was drawn";
  }
  renderer_->Detach(world_);
  if (!ok) {
    if (!failed_)
      world_.log().Error("duel: cannot write the frame '" + file.string() + "': " + error);
    failed_ = true;
    return false;
  }
  ++written_;
  return true;
}

}  // namespace duel_app
