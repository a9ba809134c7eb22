/*
 * Keeps the player's progress, settings and ad counters. Stored values go to the preference store
 * at every read and write, while the current level, the score and the session attempts live in
 * memory, and their setters carry changes over into stored records and counters. OnAwakeEvent
 * counts a launch and clears the daily ad counts once their time stamps are a day old. Time stamps
 * are stored as text and pass through DateTime both ways, and elapsed times are measured against
 * the world's LocalClock.
 */
#include "sdk/storage/storage_manager_base.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/world.h"
#include "engine/media/file_io.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"
#include "sdk/base/int32_range.h"
#include "sdk/storage/local_clock.h"
#include "sdk/base/managers.h"

namespace TessalySDKSlim {

// 1970-01-01 is a valid date, so the optional from FromParts holds a value and can be dereferenced
// here.
StorageManagerBase::StorageManagerBase()
    : k_EpochDateTime(*DateTime::FromParts(1970, 1, 1)), m_IsFirstAttempt(true) {}

engine::PreferenceStore& StorageManagerBase::Prefs() const {
  return world().prefs();
}

DateTime StorageManagerBase::Now() const {
  return world().Service<LocalClock>().Now();
}

void StorageManagerBase::OnAwakeEvent() {
  Singleton<StorageManagerBase>::OnAwakeEvent();
  // The sum is made in 64 bits because adding 1 to an int already at its maximum would overflow
  // before the clamp could act.
  SetGameLaunchCount(ClampToInt32(std::int64_t{GameLaunchCount()} + 1));
  // The install date is written only while the stored text is still the unset marker, so later
  // launches keep the first date.
  if (DateInstalled() == k_UnSet) SetDateInstalled(Now().ToString());

  // A full day (24 hours, not a calendar day) since the time stamp starts a new day's count.
  if (Now().Ticks - LastRewardVideoTimeStamp().Ticks >= DateTime::k_TicksPerDay) {
    // This has to come before the reset, since it reads the count about to be cleared. A video
    // stamped at 23:00 does not lead here at 01:00 the next morning, as only two hours have
    // passed.
    world().log().Info(
        "TotalVideosWatchedInDay: Different Day! Total Videos watched in previous day: " +
        std::to_string(TotalVideosWatchedInDay()) + " resetting to: 0");
    // With the stamp back at 1970 the gap stays far above a day, so later launches come through
    // here again until a newer stamp is stored.
    SetLastRewardVideoTimeStamp(k_EpochDateTime);
    SetTotalVideosWatchedInDay(0);
  }
  // Interstitials have their own stamp and count, so their day can start at a different launch
  // from the videos' day.
  if (Now().Ticks - LastInterstitialTimeStamp().Ticks >= DateTime::k_TicksPerDay) {
    world().log().Info(
        "TotalInterstitialViewedInDay: Different Day! Total Interstitial viewed in previous "
        "day: " +
        std::to_string(TotalInterstitialViewedInDay()) + " resetting to: 0");
    SetLastInterstitialTimeStamp(k_EpochDateTime);
    SetTotalInterstitialViewedInDay(0);
  }
}

// ---- stored values ----

int StorageManagerBase::GameLaunchCount() const {
  return Prefs().GetInt("GameLaunchCount", 0);
}
void StorageManagerBase::SetGameLaunchCount(int v) {
  Prefs().SetInt("GameLaunchCount", v);
}
std::string StorageManagerBase::DateInstalled() const {
  return Prefs().GetString("DateInstalled", k_UnSet);
}
void StorageManagerBase::SetDateInstalled(const std::string& v) {
  Prefs().SetString("DateInstalled", v);
}
int StorageManagerBase::CurrentLevelAttempts() const {
  return Prefs().GetInt("CurrentLevelAttempts", 0);
}
void StorageManagerBase::SetCurrentLevelAttempts(int v) {
  Prefs().SetInt("CurrentLevelAttempts", v);
}
int StorageManagerBase::TotalAttempts() const {
  return Prefs().GetInt("TotalAttempts", 0);
}
void StorageManagerBase::SetTotalAttempts(int v) {
  Prefs().SetInt("TotalAttempts", v);
}
int StorageManagerBase::HighScore() const {
  return Prefs().GetInt("HighScore", 0);
}
void StorageManagerBase::SetHighScore(int v) {
  Prefs().SetInt("HighScore", v);
}
int StorageManagerBase::HighScoreLevel() const {
  return Prefs().GetInt("HighScoreLevel", 0);
}
void StorageManagerBase::SetHighScoreLevel(int v) {
  Prefs().SetInt("HighScoreLevel", v);
}
bool StorageManagerBase::IsSFXMuted() const {
  return Prefs().GetInt("IsSFXMuted", 0) == 1;
}
void StorageManagerBase::SetIsSFXMuted(bool v) {
  Prefs().SetInt("IsSFXMuted", v ? 1 : 0);
}
bool StorageManagerBase::IsMusicMuted() const {
  return Prefs().GetInt("IsMusicMuted", 0) == 1;
}
void StorageManagerBase::SetIsMusicMuted(bool v) {
  Prefs().SetInt("IsMusicMuted", v ? 1 : 0);
}
bool StorageManagerBase::IsVibrationOn() const {
  // Vibration counts as on until it is switched off, unlike the two mute flags, whose default is
  // 0.
  return Prefs().GetInt("IsVibrationOn", 1) == 1;
}
void StorageManagerBase::SetIsVibrationOn(bool v) {
  Prefs().SetInt("IsVibrationOn", v ? 1 : 0);
}
int StorageManagerBase::TotalVideosWatched() const {
  return Prefs().GetInt("TotalVideosWatched", 0);
}
void StorageManagerBase::SetTotalVideosWatched(int v) {
  Prefs().SetInt("TotalVideosWatched", v);
}
int StorageManagerBase::TotalVideosWatchedInDay() const {
  return Prefs().GetInt("TotalVideosWatchedInDay", 0);
}
void StorageManagerBase::SetTotalVideosWatchedInDay(int v) {
  Prefs().SetInt("TotalVideosWatchedInDay", v);
}
std::string StorageManagerBase::LastRewardVideoTimeStampString() const {
  return Prefs().GetString("LastRewardVideoTimeStampString", k_UnSetEpochTimeString);
}
void StorageManagerBase::SetLastRewardVideoTimeStampString(const std::string& v) {
  Prefs().SetString("LastRewardVideoTimeStampString", v);
}
int StorageManagerBase::TotalInterstitialsWatched() const {
  return Prefs().GetInt("TotalInterstitialsWatched", 0);
}
void StorageManagerBase::SetTotalInterstitialsWatched(int v) {
  Prefs().SetInt("TotalInterstitialsWatched", v);
}
int StorageManagerBase::TotalInterstitialViewedInDay() const {
  return Prefs().GetInt("TotalInterstitialViewedInDay", 0);
}
void StorageManagerBase::SetTotalInterstitialViewedInDay(int v) {
  Prefs().SetInt("TotalInterstitialViewedInDay", v);
}
std::string StorageManagerBase::LastInterstitialTimeStampString() const {
  return Prefs().GetString("LastInterstitialTimeStampString", k_UnSetEpochTimeString);
}
void StorageManagerBase::SetLastInterstitialTimeStampString(const std::string& v) {
  Prefs().SetString("LastInterstitialTimeStampString", v);
}

// ---- session values ----

int StorageManagerBase::CurrentLevel() const {
  return m_CurrentLevel;
}

void StorageManagerBase::SetCurrentLevel(int value) {
  // The comparison needs the old level, so it comes before the assignment. Setting the same level
  // again keeps its attempts.
  if (value != m_CurrentLevel) SetCurrentLevelAttempts(0);
  m_CurrentLevel = value;
  // The stored best only rises: going back from level 7 to level 3 leaves it at 7.
  if (HighScoreLevel() < value) SetHighScoreLevel(value);
}

void StorageManagerBase::SetCurrentScore(int value) {
  m_CurrentScore = value;
  if (HighScore() < value) SetHighScore(value);
}

void StorageManagerBase::SetGameOverSessionAttempts(int value) {
  // Only a rise counts, and as one attempt whatever its size: going from 2 to 5 adds 1 to each
  // counter. An equal or lower value, such as a reset to 0, is merely stored.
  if (value > m_GameOverSessionAttempts) {
    // The counters stop at the int32 maximum rather than wrap round to negative numbers.
    SetCurrentLevelAttempts(ClampToInt32(std::int64_t{CurrentLevelAttempts()} + 1));
    SetTotalAttempts(ClampToInt32(std::int64_t{TotalAttempts()} + 1));
    m_IsFirstAttempt = false;
  }
  m_GameOverSessionAttempts = value;
}

void StorageManagerBase::SetGameWonSessionAttempts(int value) {
  // A win ends the first attempt but leaves the stored attempt counters as they are.
  if (value > m_GameWonSessionAttempts) m_IsFirstAttempt = false;
  m_GameWonSessionAttempts = value;
}

// ---- derived values ----

int StorageManagerBase::DateInstalledElapsedDays() const {
  auto installed = DateTime::Parse(DateInstalled());
  // -1 marks an install date that cannot be read, which keeps it apart from 0, the first 24 hours.
  if (!installed) return -1;
  // Whole 24-hour spans are counted, so 47 hours after the install gives 1.
  return static_cast<int>((Now().Ticks - installed->Ticks) / DateTime::k_TicksPerDay);
}

DateTime StorageManagerBase::LastRewardVideoTimeStamp() const {
  // Text that does not parse becomes year 1, so against a present-day clock the day test in
  // OnAwakeEvent sees more than a day gone by. Both stamp getters write this same member, which
  // therefore holds whichever stamp was read last.
  m_DummyDateTime =
      DateTime::Parse(LastRewardVideoTimeStampString()).value_or(DateTime::MinValue());
  return m_DummyDateTime;
}

void StorageManagerBase::SetLastRewardVideoTimeStamp(DateTime value) {
  SetLastRewardVideoTimeStampString(value.ToString());
}

DateTime StorageManagerBase::LastInterstitialTimeStamp() const {
  m_DummyDateTime =
      DateTime::Parse(LastInterstitialTimeStampString()).value_or(DateTime::MinValue());
  return m_DummyDateTime;
}

void StorageManagerBase::SetLastInterstitialTimeStamp(DateTime value) {
  SetLastInterstitialTimeStampString(value.ToString());
}

int StorageManagerBase::SecondsSince(DateTime stamp) const {
  std::int64_t seconds = (Now().Ticks - stamp.Ticks) / DateTime::k_TicksPerSecond;
  // An int holds about 68 years of seconds. A stamp of year 1 lies some 63 billion seconds back,
  // so it is cut to 2,147,483,647 instead of overflowing in the cast.
  seconds = std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max());
  return static_cast<int>(seconds);
}

int StorageManagerBase::TimeFromLastRewardVideo() const {
  m_DummyTimeInt = SecondsSince(LastRewardVideoTimeStamp());
  // The result is at least 1, even for a stamp from this very second or one ahead of the clock.
  return m_DummyTimeInt > 1 ? m_DummyTimeInt : 1;
}

int StorageManagerBase::TimeFromLastInterstitial() const {
  m_DummyTimeInt = SecondsSince(LastInterstitialTimeStamp());
  // A gap of zero or less gives the largest int here, where the video version gives 1.
  return m_DummyTimeInt <= 0 ? std::numeric_limits<int>::max() : m_DummyTimeInt;
}

// ---- maintenance ----

void StorageManagerBase::ClearPreferences() {
  // Values held in memory, such as the current level and the session attempts, are not touched by
  // this.
  Prefs().DeleteAll();
}

void StorageManagerBase::OpenPersistentPath() {
  world().urls().Open(engine::PathToFileUrl(world().app().persistentDataPath));
}

namespace {
// The registry's Reset fills its Storage reference through this module, which knows the type.
[[maybe_unused]] const bool k_FillsRegistrySlot = ManagersBase::AddSlotFiller(
    [](ManagersBase& registry) { registry.FillFromSubtree(registry.Storage); });

}  // namespace

}  // namespace TessalySDKSlim
