// What a world knows about the game it runs: the game names itself through WorldOptions, and
// nothing of another game (its name, identifier or content folder) is built into the engine.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

// XDG_DATA_HOME pointed at a folder for the test's duration.
class DataHome {
 public:
  explicit DataHome(const fs::path& folder) {
    if (const char* v = std::getenv("XDG_DATA_HOME")) saved_ = v;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~DataHome() {
    if (saved_)
      setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

 private:
  std::optional<std::string> saved_;
};

TEST(AppInfo, TheGameNamesItselfAndItsDataFolderFollows) {
  support::TempDir dir;
  DataHome home(dir.path());
  engine::WorldOptions o;
  o.productName = "Tap Tap";
  o.identifier = "com.example.taptap";
  engine::World world(o);
  EXPECT_EQ(world.app().productName, "Tap Tap");
  EXPECT_EQ(world.app().identifier, "com.example.taptap");
  EXPECT_EQ(world.app().persistentDataPath, dir.path() / "Tap Tap");
}

TEST(AppInfo, WithoutOptionsTheWorldNamesNoGameAndReadsTheContentBesideTheProgram) {
  support::TempDir dir;
  DataHome home(dir.path());
  engine::World world;
  const engine::AppInfo& app = world.app();
  for (const std::string& text : {app.productName, app.identifier}) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find("duel"), std::string::npos) << text;
    EXPECT_EQ(lower.find("revolver"), std::string::npos) << text;
  }
  EXPECT_EQ(app.persistentDataPath, dir.path() / app.productName);
  // A game ships its content beside its program; no source folder is compiled in.
  EXPECT_EQ(app.dataPath, fs::read_symlink("/proc/self/exe").parent_path() / "content");
  EXPECT_EQ(app.resourcesPath, app.dataPath / "resources");
}

}  // namespace
