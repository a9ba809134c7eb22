// The player state store: launches, daily resets, the session rules, elapsed times, defaults
// and maintenance.
#include <gmock/gmock.h>

#include <climits>

#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"
#include "sdk/storage/local_clock.h"
#include "sdk/storage/storage_manager_base.h"
#include "sdk/storage/stored_bool.h"
#include "support/harness.h"

using namespace TessalySDKSlim;

namespace {

const char* kVideoReset =
    "TotalVideosWatchedInDay: Different Day! Total Videos watched in previous day: {0} "
    "resetting to: 0";
const char* kInterstitialReset =
    "TotalInterstitialViewedInDay: Different Day! Total Interstitial viewed in previous day: {0} "
    "resetting to: 0";

std::string WithCount(const char* text, int n) {
  std::string s = text;
  s.replace(s.find("{0}"), 3, std::to_string(n));
  return s;
}

DateTime At(int y, int mo, int d, int h, int mi, int s) {
  return *DateTime::FromParts(y, mo, d, h, mi, s);
}

class StorageTest : public support::TestWorld {
 protected:
  // A launch: the clock set, then the store created as a scene creates it.
  StorageManagerBase& Launch(DateTime now) {
    world->Service<LocalClock>().Freeze(now);
    return world->CreateObject("Storage").AddComponent<StorageManagerBase>();
  }
  LocalClock& clock() { return world->Service<LocalClock>(); }
  const DateTime day1 = At(2024, 3, 10, 12, 0, 0);
};

TEST_F(StorageTest, FirstAndSecondLaunch) {
  StorageManagerBase* store = &Launch(day1);
  EXPECT_EQ(store->GameLaunchCount(), 1);
  EXPECT_EQ(store->DateInstalled(), "2024-03-10 12:00:00");
  EXPECT_EQ(store->DateInstalledElapsedDays(), 0);
  // The default time stamps are decades old, so both counters start a new day.
  EXPECT_EQ(logs->Count(WithCount(kVideoReset, 0)), 1);
  EXPECT_EQ(logs->Count(WithCount(kInterstitialReset, 0)), 1);
  EXPECT_EQ(world->prefs().GetString("LastRewardVideoTimeStampString"), "1970-01-01 00:00:00");
  store->SetTotalVideosWatchedInDay(3);
  store->SetTotalInterstitialViewedInDay(5);
  store->SetCurrentLevel(2);  // session values are not kept

  Relaunch();
  store = &Launch(day1.AddSeconds(2 * 86400 + 3600));
  EXPECT_EQ(store->GameLaunchCount(), 2);
  EXPECT_EQ(store->DateInstalled(), "2024-03-10 12:00:00");
  EXPECT_EQ(store->DateInstalledElapsedDays(), 2);
  EXPECT_EQ(logs->Count(WithCount(kVideoReset, 3)), 1);
  EXPECT_EQ(logs->Count(WithCount(kInterstitialReset, 5)), 1);
  EXPECT_EQ(store->TotalVideosWatchedInDay(), 0);
  EXPECT_EQ(store->TotalInterstitialViewedInDay(), 0);
  EXPECT_EQ(store->CurrentLevel(), 0);
  EXPECT_EQ(store->HighScoreLevel(), 2);
  EXPECT_TRUE(store->IsFirstAttempt());
}

TEST_F(StorageTest, DailyResetWaitsForAFullDayAfterARecordedTimeStamp) {
  StorageManagerBase* store = &Launch(day1);
  store->SetLastRewardVideoTimeStamp(day1);
  store->SetTotalVideosWatchedInDay(4);
  store->SetLastInterstitialTimeStamp(day1);
  store->SetTotalInterstitialViewedInDay(2);

  Relaunch();  // the next calendar day, but only 23 h 59 min 59 s later
  store = &Launch(day1.AddSeconds(86399));
  EXPECT_EQ(store->TotalVideosWatchedInDay(), 4);
  EXPECT_EQ(store->TotalInterstitialViewedInDay(), 2);
  EXPECT_EQ(logs->lines().size(), 0u);

  Relaunch();
  store = &Launch(day1.AddSeconds(86400));
  EXPECT_EQ(store->TotalVideosWatchedInDay(), 0);
  EXPECT_EQ(store->LastRewardVideoTimeStampString(), "1970-01-01 00:00:00");
  EXPECT_EQ(logs->Count(WithCount(kVideoReset, 4)), 1);
  EXPECT_EQ(logs->Count(WithCount(kInterstitialReset, 2)), 1);
}

TEST_F(StorageTest, CurrentLevelRules) {
  struct Case {
    int storedHigh, before, value;
    int attemptsAfter, highAfter;
  };
  // Attempts start at 7 in every case.
  const Case cases[] = {
      {5, 3, 3, 7, 5},  // the same level keeps the attempts
      {5, 3, 4, 0, 5},  // another level resets them
      {5, 3, 1, 0, 5},  // a lower one as well; lower than the high score leaves it
      {5, 3, 5, 0, 5},  // equal leaves the high score
      {5, 3, 6, 0, 6},  // higher raises it
      {4, 0, 4, 0, 4},  // start-up: the high level, from the in-memory 0
      {0, 0, 0, 7, 0},  // start-up at level 0 keeps them
  };
  StorageManagerBase& store = Launch(day1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.value));
    world->prefs().SetInt("HighScoreLevel", 0);
    world->prefs().SetInt("CurrentLevelAttempts", 0);
    store.SetCurrentLevel(c.before);
    store.SetHighScoreLevel(c.storedHigh);
    store.SetCurrentLevelAttempts(7);
    store.SetCurrentLevel(c.value);
    EXPECT_EQ(store.CurrentLevel(), c.value);
    EXPECT_EQ(store.CurrentLevelAttempts(), c.attemptsAfter);
    EXPECT_EQ(store.HighScoreLevel(), c.highAfter);
  }
}

TEST_F(StorageTest, SessionCountersAndTheFirstAttempt) {
  StorageManagerBase& store = Launch(day1);
  store.SetGameOverSessionAttempts(0);
  store.SetGameWonSessionAttempts(0);
  EXPECT_TRUE(store.IsFirstAttempt());

  store.SetGameOverSessionAttempts(3);  // one raise counts once, whatever its size
  EXPECT_EQ(store.GameOverSessionAttempts(), 3);
  EXPECT_EQ(store.CurrentLevelAttempts(), 1);
  EXPECT_EQ(store.TotalAttempts(), 1);
  EXPECT_FALSE(store.IsFirstAttempt());
  store.SetGameOverSessionAttempts(0);
  EXPECT_EQ(store.TotalAttempts(), 1);
  EXPECT_FALSE(store.IsFirstAttempt());  // nothing sets it back

  Relaunch();
  StorageManagerBase& next = Launch(day1);
  next.SetGameWonSessionAttempts(1);
  EXPECT_FALSE(next.IsFirstAttempt());
  EXPECT_EQ(next.TotalAttempts(), 1);

  next.SetCurrentScore(40);
  next.SetCurrentScore(25);
  EXPECT_EQ(next.CurrentScore(), 25);
  EXPECT_EQ(next.HighScore(), 40);
}

TEST_F(StorageTest, ElapsedTimesFromTheTimeStamps) {
  StorageManagerBase& store = Launch(day1.AddSeconds(0.6));  // the text keeps whole seconds
  auto stamps = [&](DateTime t) {
    store.SetLastRewardVideoTimeStamp(t);
    store.SetLastInterstitialTimeStamp(t);
  };
  stamps(day1.AddSeconds(0.6));
  EXPECT_EQ(store.LastRewardVideoTimeStampString(), "2024-03-10 12:00:00");
  EXPECT_EQ(store.TimeFromLastRewardVideo(), 1);
  EXPECT_EQ(store.TimeFromLastInterstitial(), INT_MAX);

  stamps(day1.AddSeconds(-90));
  EXPECT_EQ(store.TimeFromLastRewardVideo(), 90);
  EXPECT_EQ(store.TimeFromLastInterstitial(), 90);

  stamps(day1.AddSeconds(3600));  // in the future
  EXPECT_EQ(store.TimeFromLastRewardVideo(), 1);
  EXPECT_EQ(store.TimeFromLastInterstitial(), INT_MAX);

  // A text that does not parse counts from year 1, far beyond the int32 range.
  store.SetLastRewardVideoTimeStampString("yesterday");
  store.SetLastInterstitialTimeStampString("UnSet");
  EXPECT_EQ(store.LastRewardVideoTimeStamp(), DateTime::MinValue());
  EXPECT_EQ(store.TimeFromLastRewardVideo(), INT_MAX);
  EXPECT_EQ(store.TimeFromLastInterstitial(), INT_MAX);

  store.SetDateInstalled("2024-03-08 13:00:00");  // 1 day 23 h
  EXPECT_EQ(store.DateInstalledElapsedDays(), 1);
  store.SetDateInstalled(StorageManagerBase::k_UnSet);
  EXPECT_EQ(store.DateInstalledElapsedDays(), -1);
}

TEST_F(StorageTest, DefaultsAreReadButNeverWrittenBack) {
  StorageManagerBase& store = Launch(day1);
  EXPECT_EQ(store.CurrentLevelAttempts(), 0);
  EXPECT_EQ(store.TotalAttempts(), 0);
  EXPECT_EQ(store.HighScore(), 0);
  EXPECT_EQ(store.HighScoreLevel(), 0);
  EXPECT_FALSE(store.IsSFXMuted());
  EXPECT_FALSE(store.IsMusicMuted());
  EXPECT_TRUE(store.IsVibrationOn());
  EXPECT_EQ(store.TotalVideosWatched(), 0);
  EXPECT_EQ(store.TotalInterstitialsWatched(), 0);
  for (const char* key :
       {"CurrentLevelAttempts", "TotalAttempts", "HighScore", "HighScoreLevel", "IsSFXMuted",
        "IsMusicMuted", "IsVibrationOn", "TotalVideosWatched", "TotalInterstitialsWatched"})
    EXPECT_FALSE(world->prefs().HasKey(key)) << key;
}

TEST_F(StorageTest, CountersStopAtTheInt32MaximumInsteadOfWrapping) {
  world->prefs().SetInt("GameLaunchCount", INT_MAX);
  StorageManagerBase& store = Launch(day1);
  EXPECT_EQ(store.GameLaunchCount(), INT_MAX);
  store.SetTotalAttempts(INT_MAX);
  store.SetCurrentLevelAttempts(INT_MAX - 1);
  store.SetGameOverSessionAttempts(1);
  store.SetGameOverSessionAttempts(2);
  EXPECT_EQ(store.TotalAttempts(), INT_MAX);
  EXPECT_EQ(store.CurrentLevelAttempts(), INT_MAX);
}

TEST_F(StorageTest, BooleansAreTheIntegersOneAndZero) {
  StorageManagerBase& store = Launch(day1);
  store.SetIsSFXMuted(true);
  EXPECT_EQ(world->prefs().GetInt("IsSFXMuted"), 1);
  store.SetIsVibrationOn(false);
  EXPECT_EQ(world->prefs().GetInt("IsVibrationOn"), 0);
  world->prefs().SetInt("IsMusicMuted", 2);
  EXPECT_FALSE(store.IsMusicMuted());

  EXPECT_TRUE(StoredBool::GetBool("Custom", true));
  EXPECT_FALSE(StoredBool::GetBool("Custom", false));
  StoredBool::SetBool("Custom", false);
  EXPECT_FALSE(StoredBool::GetBool("Custom", true));
  world->prefs().SetInt("Custom", 2);
  EXPECT_FALSE(StoredBool::GetBool("Custom", true));
}

TEST_F(StorageTest, MaintenanceActions) {
  StorageManagerBase& store = Launch(day1);
  world->prefs().SetInt("MaxContinueAmount", 2);
  store.ClearPreferences();
  EXPECT_TRUE(world->prefs().All().empty());
  EXPECT_EQ(store.DateInstalled(), "UnSet");

  store.OpenPersistentPath();
  ASSERT_EQ(world->urls().opened().size(), 1u);
  EXPECT_EQ(world->urls().opened()[0], "file://" + world->app().persistentDataPath.string());
}

TEST_F(StorageTest, ClockFollowsASourceUntilFrozen) {
  DateTime t = day1;
  clock().SetSource([&] { return t; });
  EXPECT_EQ(clock().Now(), day1);
  t = day1.AddSeconds(5);
  EXPECT_EQ(clock().Now(), day1.AddSeconds(5));
  clock().Advance(10);
  t = day1;
  EXPECT_EQ(clock().Now(), day1.AddSeconds(15));
  clock().Unfreeze();
  clock().SetSource({});
  const DateTime system = DateTime::LocalNow();
  EXPECT_LE(clock().Now().Ticks - system.Ticks, 5 * DateTime::k_TicksPerSecond);
}

}  // namespace
