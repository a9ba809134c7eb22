// The SDK's settings assets: loading by type, missing and duplicate assets, and defaults.
#include <gmock/gmock.h>

#include "fixtures.h"
#include "sdk/base/game_settings.h"
#include "sdk/remote/remote_settings_manager.h"

using namespace TessalySDKSlim;
using ::testing::ElementsAre;

namespace {

// The adjacent literals join into one line, which must match the logged text exactly because Count
// compares against it.
const char* kMissingSettings =
    "Something is wrong. Can't find the object - TessalySDKSlim.GameSettings. Make sure it's on "
    "the Resources "
    "folder.";

// Covers both halves of a failed lookup: the report is not repeated, and the failure is not
// remembered as the final answer.
TEST(GameSettingsAsset, MissingAssetIsReportedOnceAndFoundOnceItAppears) {
  fixtures::EmptyResourcesWorld env;
  // A game without the asset hears of it once, however often its managers ask.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GameSettings::Instance(), nullptr);
  EXPECT_EQ(env.logs->Count(kMissingSettings), 1);

  // The asset arrives after four failed lookups, and the next call must still find it.
  env.world->assets().Add({{"$type", "GameSettings"}, {"General", {{"GooglePlayId", "a.b"}}}});
  GameSettings* settings = GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->General.GooglePlayId, "a.b");
  // A second lookup returns the same object, so callers may compare or keep the pointer while this
  // world lives.
  EXPECT_EQ(GameSettings::Instance(), settings);
  EXPECT_EQ(env.logs->Count(kMissingSettings), 1);
}

// The two assets differ in their id, so the value read shows which one was chosen: the one added
// first.
TEST(GameSettingsAsset, SecondAssetOfTheTypeIsReportedOnceAndTheFirstIsUsed) {
  fixtures::EmptyResourcesWorld env;
  env.world->assets().Add({{"$type", "GameSettings"}, {"General", {{"GooglePlayId", "first"}}}});
  env.world->assets().Add({{"$type", "GameSettings"}, {"General", {{"GooglePlayId", "second"}}}});
  // The lookup is made twice so that the count of 1 below proves the report is not repeated.
  EXPECT_EQ(GameSettings::Instance()->General.GooglePlayId, "first");
  EXPECT_EQ(GameSettings::Instance()->General.GooglePlayId, "first");
  EXPECT_EQ(
      env.logs->Count(
          "You have more than 1 object of type - TessalySDKSlim.GameSettings. Choosing first."),
      1);
}

// Compares the built-in values with loaded ones, then shows that the rate-us switch comes from the
// preferences.
TEST(GameSettingsAsset, FreshGroupsAndRemoteRateUsSwitch) {
  // Constructed directly, before any world or asset exists, so these are the defaults of the type
  // itself.
  GameSettings fresh;
  EXPECT_THAT(fresh.RateUs.RateUsLevels, ElementsAre(6, 15, 25));
  EXPECT_EQ(fresh.RateUs.RateUsPopupMode, ePopupMode::LevelComplete);

  fixtures::EmptyResourcesWorld env;
  // The document names the popup mode as text and gives a one-entry level list. That list replaces
  // the default 6, 15, 25 instead of adding to it.
  env.world->assets().Add(nlohmann::json::parse(R"({
    "$type": "GameSettings",
    "General": {"IsDebugEnabled": true, "GooglePlayId": "com.example"},
    "Analytics": {"GameAnalyticsCustomDimensions01": ["a", "b"]},
    "RateUs": {"RateUsLevels": [3], "RateUsPopupMode": "LevelLoad"}
  })"));
  GameSettings* settings = GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->General.GooglePlayId, "com.example");
  EXPECT_THAT(settings->Analytics.GameAnalyticsCustomDimensions01, ElementsAre("a", "b"));
  EXPECT_THAT(settings->RateUs.RateUsLevels, ElementsAre(3));
  EXPECT_EQ(settings->RateUs.RateUsPopupMode, ePopupMode::LevelLoad);

  EXPECT_TRUE(TessalySDKSlim::IsRateUsEnabled(settings->RateUs));  // the remote default
  // A stored 0 turns the switch off although the settings object is unchanged.
  env.world->prefs().SetInt("IsRateUsEnabled", 0);
  EXPECT_FALSE(TessalySDKSlim::IsRateUsEnabled(settings->RateUs));
}

}  // namespace
