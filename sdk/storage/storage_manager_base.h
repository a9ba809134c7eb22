#pragma once
// The player state store: everything remembered about the player between launches, one key of
// the world's preference store per value, read and written through on every access (the store
// is the only copy; defaults are never written back). Beside them it keeps per-session values
// in memory and derives elapsed times from the stored time stamps. On creation it counts the
// launch, records the install date once, and resets the two daily ad counters when a day has
// passed since their time stamps.
//
// Stored booleans are the integers 1 and 0, and read true exactly when the integer is 1.
// "Now" is the world's LocalClock service.
#include <string>

#include "sdk/base/singleton.h"
#include "sdk/storage/date_time.h"

namespace engine {
class PreferenceStore;
}

namespace TessalySDKSlim {

class StorageManagerBase : public Singleton<StorageManagerBase> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.StorageManager";
  /// "DateInstalled" before the first launch recorded it.
  static constexpr const char* k_UnSet = "UnSet";
  /// Default of both ad time-stamp keys.
  static constexpr const char* k_UnSetEpochTimeString = "1970-01-01 00:00:00";
  /// Written to an ad time stamp when its daily counter is reset.
  const DateTime k_EpochDateTime;

  StorageManagerBase();

  /// Counts the launch, records the install date once, resets the daily ad counters.
  void OnAwakeEvent() override;

  // ---- stored values (key = name) ----
  int GameLaunchCount() const;
  void SetGameLaunchCount(int value);
  /// "yyyy-MM-dd HH:mm:ss" local time of the first launch, or "UnSet".
  std::string DateInstalled() const;
  void SetDateInstalled(const std::string& value);
  int CurrentLevelAttempts() const;
  void SetCurrentLevelAttempts(int value);
  int TotalAttempts() const;
  void SetTotalAttempts(int value);
  int HighScore() const;
  void SetHighScore(int value);
  int HighScoreLevel() const;
  void SetHighScoreLevel(int value);
  bool IsSFXMuted() const;
  void SetIsSFXMuted(bool value);
  bool IsMusicMuted() const;
  void SetIsMusicMuted(bool value);
  /// Default true.
  bool IsVibrationOn() const;
  void SetIsVibrationOn(bool value);
  int TotalVideosWatched() const;
  void SetTotalVideosWatched(int value);
  int TotalVideosWatchedInDay() const;
  void SetTotalVideosWatchedInDay(int value);
  std::string LastRewardVideoTimeStampString() const;
  void SetLastRewardVideoTimeStampString(const std::string& value);
  int TotalInterstitialsWatched() const;
  void SetTotalInterstitialsWatched(int value);
  int TotalInterstitialViewedInDay() const;
  void SetTotalInterstitialViewedInDay(int value);
  std::string LastInterstitialTimeStampString() const;
  void SetLastInterstitialTimeStampString(const std::string& value);

  // ---- session values (memory only) ----
  /// The current level, 0-based.
  virtual int CurrentLevel() const;
  /// A different level resets "CurrentLevelAttempts"; a higher one raises "HighScoreLevel".
  virtual void SetCurrentLevel(int value);
  int CurrentScore() const { return m_CurrentScore; }
  /// A higher score than the stored "HighScore" raises it.
  void SetCurrentScore(int value);
  int GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
  /// A raise adds exactly 1 to "CurrentLevelAttempts" and "TotalAttempts" and ends the first
  /// attempt; any other value is only stored.
  void SetGameOverSessionAttempts(int value);
  int GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
  /// A raise ends the first attempt.
  void SetGameWonSessionAttempts(int value);
  /// True until either session counter was raised.
  bool IsFirstAttempt() const { return m_IsFirstAttempt; }

  // ---- derived values ----
  /// Whole days since "DateInstalled" (truncated), or -1 when it does not parse ("UnSet").
  int DateInstalledElapsedDays() const;
  /// The parsed reward-video time stamp; the minimum date-time when it does not parse.
  DateTime LastRewardVideoTimeStamp() const;
  /// Writes the time stamp as "yyyy-MM-dd HH:mm:ss".
  void SetLastRewardVideoTimeStamp(DateTime value);
  DateTime LastInterstitialTimeStamp() const;
  void SetLastInterstitialTimeStamp(DateTime value);
  /// Whole seconds since the reward-video time stamp, at least 1.
  int TimeFromLastRewardVideo() const;
  /// Whole seconds since the interstitial time stamp; 2147483647 when 0 or less.
  int TimeFromLastInterstitial() const;

  // ---- maintenance ----
  /// Deletes every key of the preference store (every Part's keys).
  void ClearPreferences();
  /// Opens the persistent-data folder as a file:// address.
  void OpenPersistentPath();

 protected:
  engine::PreferenceStore& Prefs() const;
  /// The current local time from the world's clock.
  DateTime Now() const;

 private:
  /// Whole seconds from `stamp` to now, clamped to the int32 range.
  int SecondsSince(DateTime stamp) const;

  int m_CurrentLevel = 0;
  int m_CurrentScore = 0;
  int m_GameOverSessionAttempts = 0;
  int m_GameWonSessionAttempts = 0;
  bool m_IsFirstAttempt;
  mutable int m_DummyTimeInt = 0;
  mutable DateTime m_DummyDateTime = DateTime::MinValue();
};

}  // namespace TessalySDKSlim
