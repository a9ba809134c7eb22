// tap-game: plays Tap Tap headless, the bot tapping through the real UI, until it has won the
// levels asked for; or prints the player's store.
//
//   tap-game [--data-dir DIR] [--levels N] [--seed N] [--verbose]    (default data folder:
//            the system's, for "Tap Tap")
//   tap-game --print-store --data-dir DIR
//   tap-game --modules      (which of the SDK's loadable modules this program can load)
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/backends/null/headless_runner.h"
#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/http_transport_module.h"
#include "engine/media/module_loader.h"
#include "engine/media/video_decoder_module.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rect_transform.h"
#include "sdk/analytics/game_manager_base.h"
#include "tap_game.h"
#include "tap_scene.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path dataDir;
  int levels = 3;
  std::uint64_t seed = 1;
  bool printStore = false;
  bool verbose = false;
  bool modules = false;
};

int Usage(const std::string& why) {
  std::fprintf(
      stderr,
      "tap-game: %s\nusage: tap-game [--data-dir DIR] [--levels N] [--seed N] [--verbose]\n"
      "       tap-game --print-store --data-dir DIR\n",
      why.c_str());
  return 2;
}

bool ParseNumber(std::string_view text, long long low, long long high, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

int PrintStore(const fs::path& dataDir) {
  engine::PreferenceStore store(dataDir / "prefs.sqlite", nullptr,
                                engine::PreferenceStore::Mode::ReadOnly);
  if (store.status() == engine::PreferenceStore::Status::Missing) {
    std::fprintf(stderr, "tap-game: no store in %s\n", dataDir.c_str());
    return 2;
  }
  if (store.status() != engine::PreferenceStore::Status::Ok) {
    std::fprintf(stderr, "tap-game: cannot read the store: %s\n", store.error().c_str());
    return 1;
  }
  nlohmann::json all = nlohmann::json::object();
  for (const auto& e : store.All()) {
    switch (e.type) {
      case engine::PreferenceStore::Type::Int:
        all[e.key] = e.intValue;
        break;
      case engine::PreferenceStore::Type::Float:
        all[e.key] = e.floatValue;
        break;
      case engine::PreferenceStore::Type::String:
        all[e.key] = e.stringValue;
        break;
    }
  }
  std::printf("%s\n", all.dump().c_str());
  return 0;
}

// The HTTP transport over libcurl and the video decoder are modules the program loads on first
// use; they come from the package's module folder (the program's run path points there).
int PrintModules() {
  struct Module {
    const char* file;
    const char* entry;
    int version;
  };
  const Module modules[] = {
      {engine::detail::http_module::kFileName, engine::detail::http_module::kEntryName,
       engine::detail::http_module::kVersion},
      {engine::video_module::kFileName, engine::video_module::kEntryName,
       engine::video_module::kVersion}};
  int missing = 0;
  for (const Module& m : modules) {
    std::string error;
    const bool loaded = engine::LoadModuleEntry(m.file, m.entry, m.version, error) != nullptr;
    std::printf("%s: %s\n", m.file, loaded ? "loaded" : error.c_str());
    if (!loaded) ++missing;
  }
  return missing == 0 ? 0 : 1;
}

// Taps like a player: a press and, a frame later, its release at the middle of the control that
// is in front (the won screen's button while it shows, else the tap button).
class TapBot {
 public:
  explicit TapBot(engine::World& world) : world_(world) {}

  void Tick() {
    auto& input = world_.Service<engine::Input>();
    if (held_) {
      input.PostPointer(engine::PointerEvent::Type::Up, point_);
      held_ = false;
      return;
    }
    engine::SceneObject* next = world_.FindObject(std::string(tap::kNextButton));
    engine::SceneObject* control =
        next && next->activeInHierarchy() ? next : world_.FindObject(std::string(tap::kTapButton));
    if (!control || !control->activeInHierarchy()) return;
    const auto* rect = control->GetComponent<engine::RectTransform>();
    if (!rect) return;
    point_ = rect->worldRect().center();
    input.PostPointer(engine::PointerEvent::Type::Down, point_);
    held_ = true;
  }

 private:
  engine::World& world_;
  engine::Vec2 point_{};
  bool held_ = false;
};

int wonLevels = 0;
void CountWin() {
  ++wonLevels;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    long long n = 0;
    if (a == "--print-store") {
      o.printStore = true;
    } else if (a == "--modules") {
      o.modules = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--data-dir" && hasValue) {
      o.dataDir = argv[++i];
    } else if (a == "--levels" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 1000, n)) return Usage("--levels takes 1 to 1000");
      o.levels = static_cast<int>(n);
    } else if (a == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], 0, 1LL << 62, n)) return Usage("--seed takes a number");
      o.seed = static_cast<std::uint64_t>(n);
    } else {
      return Usage("unknown option or missing value: " + std::string(a));
    }
  }
  if (o.modules) return PrintModules();
  if (o.printStore) {
    if (o.dataDir.empty()) return Usage("--print-store needs --data-dir");
    return PrintStore(o.dataDir);
  }

  engine::WorldOptions worldOptions;
  worldOptions.seed = o.seed;
  worldOptions.persistentDataPath = o.dataDir;
  // The game names itself: the name is in its records and the default data folder
  // (~/.local/share/Tap Tap); its content is the folder "content" beside the program.
  worldOptions.productName = "Tap Tap";
  worldOptions.identifier = "com.tessaly.taptap";
  worldOptions.logToStderr = o.verbose;
  engine::World world(worldOptions);
  tap::RegisterScene(world);
  TessalySDKSlim::GameManagerV1::GameManagerBase::OnLevelCompleted->Subscribe(&CountWin);
  world.LoadScene(tap::kSceneName);

  TapBot bot(world);
  engine::HeadlessOptions run;  // 1/60 s frames, as fast as they go
  run.maxSeconds = 60.0 * o.levels;
  engine::HeadlessRunner runner(world, run);
  runner.SetFrameCallback([&](engine::World&) {
    bot.Tick();
    return wonLevels < o.levels;
  });
  const long frames = runner.Run();
  const int goal = tap::Goal();
  world.Quit();
  std::printf("tap-game: %d of %d levels won (goal %d taps) in %ld frames, data in %s\n", wonLevels,
              o.levels, goal, frames, world.app().persistentDataPath.c_str());
  return wonLevels >= o.levels ? 0 : 3;
}
