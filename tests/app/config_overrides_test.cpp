// The --config reader in-process: a file nested too deep is refused like one that does not
// parse, before anything could recurse through it; a folder named as the file is refused, not
// a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/automation/headless_run.h"
#include "support/harness.h"

namespace {

TEST(ConfigOverrides, AFileNestedTooDeepIsRefusedAndChangesNothing) {
  support::TempDir dir;
  const auto file = dir.path() / "deep.json";
  std::ofstream(file) << R"({"GameConfig": {"GamePlay": {"DuelTime": )" << std::string(50000, '[')
                      << std::string(50000, ']') << "}}}";
  nlohmann::json out = {{"kept", true}};
  std::string error;
  std::vector<std::string> warnings;
  EXPECT_FALSE(content::ReadConfigOverrides(file, out, error, warnings));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_EQ(out, (nlohmann::json{{"kept", true}}));
}

TEST(ConfigOverrides, AFolderIsRefusedWithItsNameAndChangesNothing) {
  support::TempDir dir;
  nlohmann::json out = {{"kept", true}};
  std::string error;
  std::vector<std::string> warnings;
  EXPECT_FALSE(content::ReadConfigOverrides(dir.path(), out, error, warnings));
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_EQ(out, (nlohmann::json{{"kept", true}}));
}

}  // namespace
