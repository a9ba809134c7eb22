#include <unistd.h>

#include <memory>
#include <string>

#include "fuzz_target.h"

namespace fuzz {

namespace {

// The scratch folder, made on first use and removed when the process ends normally
// (libFuzzer's runs end in exit()).
struct Scratch {
  std::filesystem::path folder;
  Scratch() {
    // Memory-backed when there is such a folder: the code under test syncs what it writes,
    // and a disk's sync would cost more than the input itself.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    folder = base / ("duel-fuzz-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(folder);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace

std::filesystem::path ScratchFolder() {
  static Scratch scratch;
  return scratch.folder;
}

engine::World& SharedWorld() {
  static std::unique_ptr<engine::World> world = [] {
    engine::WorldOptions options;
    options.persistentDataPath = ScratchFolder() / "data";
    options.logToStderr = false;
    return std::make_unique<engine::World>(options);
  }();
  return *world;
}

}  // namespace fuzz
