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
  // The 50000 opening brackets are matched by as many closing ones and the braces balance, so the
  // text is well-formed JSON and only its depth can be the reason for the refusal. The temporary
  // stream closes at the end of the statement, so the reader sees the complete file.
  std::ofstream(file) << R"({"GameConfig": {"GamePlay": {"DuelTime": )" << std::string(50000, '[')
                      << std::string(50000, ']') << "}}}";
  // Filled beforehand so that a reader which cleared or partly merged its output before failing
  // would be noticed.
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
  // The temporary folder itself is passed where a file path belongs.
  EXPECT_FALSE(content::ReadConfigOverrides(dir.path(), out, error, warnings));
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_EQ(out, (nlohmann::json{{"kept", true}}));
}

// A value that would break play is no read error: the call still succeeds, and the refusal shows
// only as one warning and a missing value.
TEST(ConfigOverrides, ValuesThatWouldBreakPlayAreLeftOutWithTheirPath) {
  support::TempDir dir;
  struct Case {
    const char* what;
    const char* gameConfig;  // the "GameConfig" object of the file
    const char* warning;     // "" for a value that plays
  };
  // The table list passes only with the three shipped names in their order; unknown, too few or
  // reordered names are warned about. For the bets the boundary lies at zero: -1 is refused, 0 is
  // kept.
  const Case cases[] = {
      {"no tables", R"({"Levels": {"Levels": []}})", "GameConfig.Levels.Levels should be"},
      {"an unknown table", R"({"Levels": {"Levels": ["DuelTable2", "Saloon", "DuelTable4"]}})",
       "GameConfig.Levels.Levels should be"},
      {"two tables", R"({"Levels": {"Levels": ["DuelTable2", "DuelTable3"]}})",
       "GameConfig.Levels.Levels should be"},
      {"the tables out of order",
       R"({"Levels": {"Levels": ["DuelTable4", "DuelTable3", "DuelTable2"]}})",
       "GameConfig.Levels.Levels should be"},
      {"a negative minimum bet", R"({"GamePlay": {"MinimumBetAmount": -1}})",
       "GameConfig.GamePlay.MinimumBetAmount should be 0 or more"},
      {"a negative bet step", R"({"GamePlay": {"AddAmount": -50}})",
       "GameConfig.GamePlay.AddAmount should be 0 or more"},
      {"the shipped tables",
       R"({"Levels": {"Levels": ["DuelTable2", "DuelTable3", "DuelTable4"]}})", ""},
      {"free bets", R"({"GamePlay": {"MinimumBetAmount": 0, "AddAmount": 0}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir.path() / "config.json";
    // Opening the stream truncates the file, so each case replaces the one before it under the
    // same name.
    std::ofstream(file) << R"({"GameConfig": )" << c.gameConfig << "}";
    nlohmann::json out;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(content::ReadConfigOverrides(file, out, error, warnings)) << error;
    const nlohmann::json given = nlohmann::json::parse(c.gameConfig);
    if (*c.warning) {
      // This has to stop the test on failure, because the checks below index the first warning.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("the shipped value is kept"), std::string::npos) << warnings[0];
      EXPECT_NE(out["GameConfig"], given);  // the value is left out
    } else {
      // The streamed text is evaluated only when the check fails, so an empty list is never
      // indexed.
      EXPECT_TRUE(warnings.empty()) << warnings[0];
      EXPECT_EQ(out["GameConfig"], given);
    }
  }
}

}  // namespace
