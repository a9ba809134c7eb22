// The typed remote values, the registration of their defaults (with the flush of a new build),
// the integer reading of remote texts, and the JSON settings base.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "sdk/services/remote_config.h"
#include "sdk/remote/firebase_remote_config.h"
#include "sdk/remote/game_data_remote_settings_base.h"
#include "support/harness.h"

namespace {

using engine::services::ConfigValue;
using engine::services::RemoteConfig;
using engine::services::ValueSource;
using TessalySDKSlim::FirebaseBoolValue;
using TessalySDKSlim::FirebaseFloatValue;
using TessalySDKSlim::FirebaseIntValue;
using TessalySDKSlim::FirebaseRemoteConfig;
using TessalySDKSlim::FirebaseStringValue;
using ::testing::ElementsAre;

// Each test runs on a world of its own and checks typed values from both sides: it writes through
// a value and reads the raw preference, or writes the preference and reads through the value. This
// works because a value keeps no cached copy; `Value()` looks in the store on every call.
class RemoteValuesTest : public support::TestWorld {
 protected:
  engine::PreferenceStore& prefs() { return world->prefs(); }
  RemoteConfig& service() { return world->Service<RemoteConfig>(); }
  // `rfind(prefix, 0) == 0` can match only at position 0, so it is a plain prefix test. The lines
  // stay in the order they were logged, which lets the tests check the sequence of flush and
  // registration steps.
  std::vector<std::string> FlushLines() const {
    std::vector<std::string> out;
    for (const auto& t : logs->texts())
      if (t.rfind("FirebaseRemoteConfig: ", 0) == 0) out.push_back(t);
    return out;
  }
};

TEST_F(RemoteValuesTest, ValuesReadTheStoreUnderTheirKeyAndFallBackToTheDefault) {
  FirebaseBoolValue flag("Flag", true);
  FirebaseIntValue count("Count", 7);
  FirebaseFloatValue speed("Speed", 0.5f);
  FirebaseStringValue name("Name", "x");
  EXPECT_TRUE(flag.Value());
  EXPECT_EQ(count.Value(), 7);
  EXPECT_FLOAT_EQ(speed.Value(), 0.5f);
  EXPECT_EQ(name.Value(), "x");
  EXPECT_FALSE(prefs().HasKey("Flag")) << "a read never writes the default back";

  flag.SetValue(false);
  count.SetValue(-3);
  speed.SetValue(2.25f);
  name.SetValue("y");
  // A boolean is stored as the integer 0 or 1. The -1 fallback separates a stored false from a
  // missing key, which would otherwise both read as 0.
  EXPECT_EQ(prefs().GetInt("Flag", -1), 0);
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(count.Value(), -3);
  EXPECT_FLOAT_EQ(speed.Value(), 2.25f);
  EXPECT_EQ(name.Value(), "y");

  // Only 1 is true: any other stored integer reads false.
  prefs().SetInt("Flag", 2);
  EXPECT_FALSE(flag.Value());
  prefs().SetInt("Flag", 1);
  EXPECT_TRUE(flag.Value());
}

TEST_F(RemoteValuesTest, SetDefaultReplacesTheDefaultAndStoresOnlyWhenAsked) {
  FirebaseIntValue count("Count", 7);
  // With `false` only the object's own default changes. The store has no "Count", so the next read
  // yields the new 9; a stored value would still win over it.
  count.SetDefault(9, false);
  EXPECT_EQ(count.m_DefaultValue, 9);
  EXPECT_FALSE(prefs().HasKey("Count"));
  EXPECT_EQ(count.Value(), 9);
  // With `true` the default is also written under the key, and from then on it reads like any
  // other stored value.
  count.SetDefault(11, true);
  EXPECT_EQ(prefs().GetInt("Count"), 11);

  FirebaseStringValue name("Name", "a");
  name.SetDefault("b", true);
  EXPECT_EQ(prefs().GetString("Name"), "b");
  FirebaseBoolValue flag("Flag", false);
  flag.SetDefault(true, true);
  EXPECT_EQ(prefs().GetInt("Flag"), 1);
  FirebaseFloatValue speed("Speed", 0);
  speed.SetDefault(1.5f, true);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Speed"), 1.5f);
}

TEST_F(RemoteValuesTest, DefaultTextsShowTheDefaultInItsOrdinaryForm) {
  EXPECT_EQ(FirebaseBoolValue("a", true).m_DefaultValueStr(), "Default : True");
  EXPECT_EQ(FirebaseBoolValue("a", false).m_DefaultValueStr(), "Default : False");
  EXPECT_EQ(FirebaseIntValue("a", -4).m_DefaultValueStr(), "Default : -4");
  EXPECT_EQ(FirebaseFloatValue("a", 0.5f).m_DefaultValueStr(), "Default : 0.5");
  EXPECT_EQ(FirebaseFloatValue("a", 2.0f).m_DefaultValueStr(), "Default : 2");
  EXPECT_EQ(FirebaseStringValue("a", "0.1").m_DefaultValueStr(), "Default : 0.1");
}

TEST_F(RemoteValuesTest, ConstructorGivesEveryValueItsKeyAndLocalDefault) {
  FirebaseRemoteConfig config;
  EXPECT_EQ(config.FetchTimeSpanHours, 6);
  EXPECT_EQ(config.FlushDeviceConfig, "1");
  EXPECT_EQ(config.ConfigVersion.Value(), "0.1");
  EXPECT_EQ(config.MaxContinueAmount.Value(), 1);
  EXPECT_EQ(config.ABTestVersion.Value(), "");
  EXPECT_TRUE(config.IsAdsEnabled.Value());
  EXPECT_FALSE(config.IsBannerEnabled.Value());
  EXPECT_FALSE(config.IsInterstitialEnabled.Value());
  EXPECT_TRUE(config.IsRewardVideosEnabled.Value());
  EXPECT_FALSE(config.InterstitalSessionStartEnabled.Value());
  // The key is the exact name the value is stored under, so its spelling is part of the data.
  // Under another spelling the value would miss what the store holds and read its default.
  EXPECT_EQ(config.InterstitalSessionStartEnabled.Key, "InterstitalSessionStartEnabled");
  EXPECT_FALSE(config.IsTestSuiteEnabled.Value());
  EXPECT_TRUE(config.IsRateUsEnabled.Value());
  // Construction fills in only the keys and local defaults; this map stays empty until
  // `SetDefaults()` runs.
  EXPECT_TRUE(config.ConfigDefaults.empty());
}

// Both cool-downs must be positive for the result to be false. Traced as reward/interstitial: 0/0
// and 30/0 hold, 30/60 does not, and -1/60 holds again.
TEST_F(RemoteValuesTest, CoolDownHoldsWhileEitherCoolDownIsZeroOrLess) {
  FirebaseRemoteConfig config;
  EXPECT_TRUE(config.IsInterstitialOrRewardVideoCoolDown()) << "both 0 by default";
  prefs().SetInt("RewardVideoCoolDown", 30);
  EXPECT_TRUE(config.IsInterstitialOrRewardVideoCoolDown());
  prefs().SetInt("InterstitialCoolDown", 60);
  EXPECT_FALSE(config.IsInterstitialOrRewardVideoCoolDown());
  prefs().SetInt("RewardVideoCoolDown", -1);
  EXPECT_TRUE(config.IsInterstitialOrRewardVideoCoolDown());
}

TEST_F(RemoteValuesTest, FirstLaunchFlushesStoredValuesAndRegistersTheLocalDefaults) {
  // Left from an earlier build that had no flush version yet.
  prefs().SetInt("MaxContinueAmount", 5);
  prefs().SetString("ConfigVersion", "0.9");
  prefs().SetInt("IsAdsEnabled", 0);
  prefs().SetInt("PlayerMoney", 250);  // not a remote value: must survive

  FirebaseRemoteConfig config;
  config.SetDefaults();

  // One call logs both version lines: no flush version is stored at first, so the values are
  // erased and version 1 is saved, after which the version matches.
  EXPECT_THAT(FlushLines(),
              ElementsAre("FirebaseRemoteConfig: Flushing DeviceConfig with version: 1",
                          "FirebaseRemoteConfig: No need to Flush DeviceConfig with version: 1",
                          "FirebaseRemoteConfig: Calling SetDefaults"));
  EXPECT_EQ(prefs().GetString("FlushDeviceConfig"), "1");
  // The flush removes the keys instead of writing defaults over them, so reads fall back to the
  // local defaults.
  EXPECT_FALSE(prefs().HasKey("MaxContinueAmount"));
  EXPECT_FALSE(prefs().HasKey("ConfigVersion"));
  EXPECT_FALSE(prefs().HasKey("IsAdsEnabled"));
  EXPECT_EQ(prefs().GetInt("PlayerMoney"), 250);

  // Every entry keeps the type of its value. `std::get` throws if the variant holds another type,
  // so these lines check the type as well as the content.
  ASSERT_EQ(config.ConfigDefaults.size(), 15u);
  EXPECT_EQ(std::get<int>(config.ConfigDefaults.at("MaxContinueAmount")), 1);
  EXPECT_EQ(std::get<std::string>(config.ConfigDefaults.at("ConfigVersion")), "0.1");
  EXPECT_EQ(std::get<bool>(config.ConfigDefaults.at("IsAdsEnabled")), true);
  // The service answers the local defaults.
  EXPECT_EQ(service().GetValue("MaxContinueAmount").StringValue(), "1");
  EXPECT_EQ(service().GetValue("MaxContinueAmount").source(), ValueSource::Default);
  EXPECT_EQ(service().GetValue("ConfigVersion").StringValue(), "0.1");
  EXPECT_EQ(service().GetValue("IsAdsEnabled").StringValue(), "true");
  EXPECT_EQ(service().GetValue("IsBannerEnabled").StringValue(), "false");
  EXPECT_EQ(service().GetValue("ABTestVersion").source(), ValueSource::Default);
}

TEST_F(RemoteValuesTest, LaterLaunchRegistersTheLastKnownValuesAndANewBuildFlushesOnce) {
  prefs().SetString("FlushDeviceConfig", "1");
  prefs().SetInt("MaxContinueAmount", 4);  // fetched on an earlier launch
  prefs().SetString("ConfigVersion", "0.2");
  {
    FirebaseRemoteConfig config;
    config.SetDefaults();
    EXPECT_THAT(FlushLines(),
                ElementsAre("FirebaseRemoteConfig: No need to Flush DeviceConfig with version: 1",
                            "FirebaseRemoteConfig: Calling SetDefaults"));
    // The stored 4 is registered with the service, not the local default of 1, so a value from an
    // earlier launch stays in force.
    EXPECT_EQ(service().GetValue("MaxContinueAmount").StringValue(), "4");
    EXPECT_EQ(service().GetValue("ConfigVersion").StringValue(), "0.2");
    EXPECT_EQ(prefs().GetInt("MaxContinueAmount"), 4);
  }

  // The log is emptied so that `front()` below is the first line of the second registration.
  logs->Clear();
  FirebaseRemoteConfig newBuild;
  // The store still holds version "1", so "2" counts as a new build. The flush drops the stored 4,
  // and the service's default goes back from 4 to 1.
  newBuild.FlushDeviceConfig = "2";
  newBuild.SetDefaults();
  EXPECT_EQ(FlushLines().front(), "FirebaseRemoteConfig: Flushing DeviceConfig with version: 2");
  EXPECT_EQ(prefs().GetString("FlushDeviceConfig"), "2");
  EXPECT_FALSE(prefs().HasKey("MaxContinueAmount"));
  EXPECT_EQ(service().GetValue("MaxContinueAmount").StringValue(), "1");
  EXPECT_EQ(service().GetValue("ConfigVersion").StringValue(), "0.1");
}

TEST_F(RemoteValuesTest, GetIntSafeParsesDecimalInt32OrKeepsTheGivenValue) {
  struct Case {
    const char* text;
    int expected;
  };
  // Outer spaces and one sign are accepted, but the whole text must be a number: "12abc" is
  // rejected, not read as 12. 2147483648 is one above the int32 maximum, so the fallback is
  // returned. No valid case expects 99, so that result always means a rejected text.
  const std::vector<Case> cases = {
      {"42", 42},
      {" -7 ", -7},
      {"+5", 5},
      {"abc", 99},
      {"2.5", 99},
      {"", 99},
      {"12abc", 99},
      {"+-3", 99},
      {"2147483647", 2147483647},
      {"2147483648", 99},
      {"-2147483648", std::numeric_limits<int>::min()},
  };
  FirebaseRemoteConfig config;
  for (const Case& c : cases) {
    ConfigValue value(c.text, ValueSource::Remote);
    EXPECT_EQ(config.GetIntSafe(value, 99), c.expected) << "'" << c.text << "'";
  }
  // A rejected text falls back silently; not one of the cases may log an error.
  for (const auto& line : logs->lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// A settings object as a game would derive one.
class TuningSettings : public TessalySDKSlim::GameDataRemoteSettingsBase {
 public:
  // Registration ties each name to the member itself, so `SetJson` writes into these fields and
  // the JSON getters show their current content. `loads` is not registered and therefore never
  // appears in the JSON.
  TuningSettings() {
    SerializeField("Speed", Speed);
    SerializeField("Title", Title);
    SerializeField("Levels", Levels);
  }
  // Changes `Speed` alone, so a test can tell what came from the configuration, and counts its
  // calls.
  void LoadFromGameConfiguration() override {
    ++loads;
    Speed = 1.5f;
  }
  float Speed = 1.0f;
  std::string Title = "duel";
  std::vector<int> Levels{1, 2};
  int loads = 0;
};

class GameDataSettingsTest : public support::TestWorld {
 protected:
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : logs->lines())
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }
};

TEST_F(GameDataSettingsTest, JsonShowsTheFieldsAndSetJsonReplacesOnlyThosePresent) {
  TuningSettings s;
  // Members come out in alphabetical order, not in the order of registration.
  EXPECT_EQ(s.SettingsJsonParsedNonPretty(), R"({"Levels":[1,2],"Speed":1.0,"Title":"duel"})");
  EXPECT_EQ(s.SettingsJsonParsedPretty(),
            "{\n    \"Levels\": [\n        1,\n        2\n    ],\n    \"Speed\": 1.0,\n    "
            "\"Title\": \"duel\"\n}");

  // A name that was not registered is ignored without an error, and fields absent from the text
  // keep their values.
  s.SetJson(R"({"Title":"showdown","Unknown":3})");
  EXPECT_EQ(s.Title, "showdown");
  EXPECT_FLOAT_EQ(s.Speed, 1.0f);
  EXPECT_THAT(s.Levels, ElementsAre(1, 2));

  // A list is replaced as a whole: [1,2] becomes [6,15], with nothing appended or merged.
  s.SetSettingsJsonParsedPretty(R"({"Levels":[6,15]})");
  EXPECT_THAT(s.Levels, ElementsAre(6, 15));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(GameDataSettingsTest, TextThatCannotBeAppliedIsLoggedAndChangesNothing) {
  struct Case {
    const char* text;
    const char* messagePart;
  };
  // The brackets balance, so this is valid JSON that only the depth limit of 64 rejects. The
  // string must outlive `cases`, which keeps just a pointer to its characters.
  const std::string deep = R"({"Title":)" + std::string(100, '[') + std::string(100, ']') + "}";
  // In the last case `Title` is valid and only `Speed` has the wrong type. `Title` must still stay
  // "duel": a text applies completely or not at all.
  const std::vector<Case> cases = {
      {R"({"Title": "x")", "parse error"},
      {deep.c_str(), "nested more than 64 levels deep"},
      {"[1, 2]", "the text is not a JSON object"},
      {R"({"Title":"new","Speed":"fast"})", "field 'Speed'"},
  };
  for (const Case& c : cases) {
    logs->Clear();
    TuningSettings s;
    s.SetJson(c.text);
    EXPECT_EQ(s.Title, "duel") << c.text;
    EXPECT_FLOAT_EQ(s.Speed, 1.0f) << c.text;
    std::vector<std::string> errors = Errors();
    // Stops the test here if nothing was logged, since `errors[0]` below needs an element.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].rfind("GameDataRemoteSettingsBase-SetJson-JsonString error: ", 0), 0u)
        << errors[0];
    EXPECT_NE(errors[0].find(c.messagePart), std::string::npos) << errors[0];
  }
}

TEST_F(GameDataSettingsTest, InitLoadsTheGameConfigurationThenAppliesTheText) {
  TuningSettings s;
  // The order matters: the configuration sets `Speed` to 1.5 first, then the text is laid over it.
  // The text has no `Speed`, so 1.5 remains.
  s.Init(R"({"Title":"remote"})");
  EXPECT_EQ(s.loads, 1);
  EXPECT_FLOAT_EQ(s.Speed, 1.5f);
  EXPECT_EQ(s.Title, "remote");

  TuningSettings plain;
  // Without a text the configuration is still loaded, and the fields it does not set keep their
  // initial values.
  plain.Init(std::nullopt);
  EXPECT_EQ(plain.loads, 1);
  EXPECT_EQ(plain.Title, "duel");
}

}  // namespace
