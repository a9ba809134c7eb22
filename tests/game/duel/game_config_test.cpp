// The duel's configuration asset: defaults, loading by type, fields of the wrong kind, and the
// shipped assets.
#include <gmock/gmock.h>

#include "game/duel/game_config.h"
#include "sdk/base/game_settings.h"
#include "sdk/framework/fixtures.h"

using namespace TessalySDKSlim;
using ::testing::ElementsAre;

namespace {

// Logged by a lookup that finds no asset; AbsentFieldsKeepTheirDefaults expects it exactly once.
const char* kMissingConfig =
    "Something is wrong. Can't find the object - GameConfig. Make sure it's on the Resources "
    "folder.";

// Compares the whole serialised asset instead of single fields, so a new field, a renamed key or a
// changed default fails here until the expected text is updated too. Sections without fields count
// as well: they must be written as empty objects.
TEST(GameConfigAsset, FreshAssetHoldsTheConstructorDefaults) {
  GameConfig fresh;
  const nlohmann::json expected = nlohmann::json::parse(R"({
    "$type": "GameConfig",
    "DebugVariables": {"GodMode": false},
    "InputVariables": {},
    "GamePlay": {"InputMechanics": "Random", "InitialMoney": 1000, "MinimumBetAmount": 100,
                 "AddAmount": 50, "BarellSpinSpeed": 30.0, "BarellSpinSpeedDecrement": 5.0,
                 "DuelTime": 5.0, "RollCylender": false},
    "Levels": {"Levels": []},
    "HUD": {}, "Player": {}, "CameraVariables": {}
  })");
  EXPECT_EQ(nlohmann::json(fresh), expected);
  EXPECT_EQ(TweenIds::Example, 1);
}

TEST(GameConfigAsset, AbsentFieldsKeepTheirDefaults) {
  fixtures::EmptyResourcesWorld env;
  // The first lookup runs before the asset exists and yields null with one log line. The same call
  // succeeds after Add, so a failed lookup must not be remembered.
  EXPECT_EQ(GameConfig::Instance(), nullptr);
  EXPECT_EQ(env.logs->Count(kMissingConfig), 1);
  env.world->assets().Add({{"$type", "GameConfig"}, {"GamePlay", {{"InitialMoney", 250}}}});
  GameConfig* config = GameConfig::Instance();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->GamePlay.InitialMoney, 250);
  EXPECT_EQ(config->GamePlay.MinimumBetAmount, 100);
}

TEST(GameConfigAsset, WronglyTypedFieldsAreNamedAndKeepTheirDefaults) {
  fixtures::EmptyResourcesWorld env;
  // The bad values miss their types in different ways: 2.5 is a number but not whole, and
  // 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits. The single wrong entry
  // 3 rejects the whole level list, "Two" included.
  env.world->assets().Add(nlohmann::json::parse(R"({
    "$type": "GameConfig",
    "Unknown": 1,
    "DebugVariables": 3,
    "GamePlay": {"InputMechanics": "Telepathy", "InitialMoney": "lots", "MinimumBetAmount": 2.5,
                 "AddAmount": 4294967296, "BarellSpinSpeed": 90, "DuelTime": true,
                 "RollCylender": true, "Extra": "ignored"},
    "Levels": {"Levels": ["Two", 3]}
  })"));
  GameConfig* config = GameConfig::Instance();
  ASSERT_NE(config, nullptr);
  const GamePlayVariablesEditor& g = config->GamePlay;
  EXPECT_EQ(g.InputMechanics, eMechanics::Random);
  EXPECT_EQ(g.InitialMoney, 1000);
  EXPECT_EQ(g.MinimumBetAmount, 100);
  EXPECT_EQ(g.AddAmount, 50);
  EXPECT_FLOAT_EQ(g.BarellSpinSpeed, 90.0f);  // an integer is a fine number
  EXPECT_FLOAT_EQ(g.DuelTime, 5.0f);
  EXPECT_TRUE(g.RollCylender);
  EXPECT_TRUE(config->Levels.Levels.empty());

  std::vector<std::string> errors;
  for (auto& l : env.logs->lines())
    if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
  // ElementsAre fixes both the number and the order of the errors, so the keys "Unknown" and
  // "Extra" must raise none. nlohmann::json sorts object keys by default, which would put
  // AddAmount before InputMechanics; the order expected here is that of the default asset's text
  // above.
  EXPECT_THAT(
      errors,
      ElementsAre(
          "GameConfig: field 'DebugVariables' should be an object; keeping {}.",
          "GameConfig: field 'GamePlay.InputMechanics' should be one of the names of its "
          "enumeration; keeping \"Random\".",
          "GameConfig: field 'GamePlay.InitialMoney' should be a 32-bit integer; keeping 1000.",
          "GameConfig: field 'GamePlay.MinimumBetAmount' should be a 32-bit integer; keeping "
          "100.",
          "GameConfig: field 'GamePlay.AddAmount' should be a 32-bit integer; keeping 50.",
          "GameConfig: field 'GamePlay.DuelTime' should be a number; keeping 5.0.",
          "GameConfig: field 'Levels.Levels' should be a list of texts; keeping []."));
}

TEST(GameConfigAsset, MechanicsReadFromNameOrNumber) {
  for (auto [text, expected] :
       {std::pair{R"("SkillShot")", eMechanics::SkillShot}, std::pair{"1", eMechanics::SkillShot},
        std::pair{"0", eMechanics::Random}}) {
    fixtures::EmptyResourcesWorld env;
    // The text is pasted in as raw JSON, so the name brings its own quotes while 1 and 0 arrive as
    // numbers.
    env.world->assets().Add(nlohmann::json::parse(
        std::string(R"({"$type":"GameConfig","GamePlay":{"InputMechanics":)") + text + "}}"));
    EXPECT_EQ(GameConfig::Instance()->GamePlay.InputMechanics, expected) << text;
    EXPECT_TRUE(env.logs->lines().empty()) << text;
  }
}

class ShippedAssetsTest : public support::TestWorld {};

TEST_F(ShippedAssetsTest, ShippedAssetsLoadCleanlyWithATemplatePerTableSize) {
  GameConfig* config = GameConfig::Instance();
  GameSettings* settings = GameSettings::Instance();
  ASSERT_NE(config, nullptr);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(GameSettingsData::Instance(), nullptr);
  // The streamed front() is evaluated only when the check fails, and then the log has a line to
  // take.
  EXPECT_TRUE(logs->lines().empty()) << logs->texts().front();

  // A table of n seats is found at index n - 2, so the list needs an entry for each size.
  EXPECT_EQ(config->Levels.Levels.size(), 3u);  // tables of 2, 3 and 4
  const auto& g = config->GamePlay;
  EXPECT_GT(g.InitialMoney, 0);
  EXPECT_GE(g.InitialMoney, g.MinimumBetAmount);
  EXPECT_GT(g.AddAmount, 0);
  EXPECT_GT(g.DuelTime, 0.0f);
  EXPECT_FALSE(settings->General.GooglePlayId.empty());
  EXPECT_FALSE(settings->RateUs.RateUsLevels.empty());
}

}  // namespace
