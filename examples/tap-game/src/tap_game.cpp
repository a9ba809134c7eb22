/*
 * Counts taps toward a goal and carries the player from level to level. A tap enters through
 * OnTap, which starts an idle level, raises the stored total and calls LevelCompleted at the goal;
 * that advances the stored level and opens the won screen, which OnNext closes again. The store,
 * analytics and menu manager are looked up at each use and skipped when null.
 */
#include "tap_game.h"

#include <array>
#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/util/type_name.h"

namespace tap {

using TessalySDKSlim::AnalyticsManager;
using TessalySDKSlim::MenuManagerV1::MenuManagerBase;

TessalySDKSlim::FirebaseIntValue& TapGoal() {
  // The value itself lives in the store under its key; this is its key and local default.
  static TessalySDKSlim::FirebaseIntValue goal{"TapGoal", 10};
  return goal;
}

int Goal() {
  // A goal below one would win a level without a tap.
  const int goal = TapGoal().Value();
  return goal < 1 ? 1 : goal;
}

int TapStore::TotalTaps() const {
  return Prefs().GetInt("TotalTaps", 0);
}

void TapStore::SetTotalTaps(int value) {
  Prefs().SetInt("TotalTaps", value);
}

void ScreenPrimer::OnCreate() {
  if (WonScreen* screen = Screen.get()) screen->sceneObject().SetActive(true);
}

void TapGameManager::OnTap() {
  if (GameState == TessalySDKSlim::GameManagerV1::eGameState::Idle) LevelStarted();
  // The state is read again after LevelStarted, so the tap that starts a level can also count in
  // it.
  if (GameState != TessalySDKSlim::GameManagerV1::eGameState::Playing) return;
  ++Taps;
  if (TapStore* store = TapStore::Instance()) store->SetTotalTaps(store->TotalTaps() + 1);
  ShowCount();
  // The goal is read afresh at each tap and can drop mid-level: with 7 taps made and a goal cut
  // from 10 to 5, the eighth still wins.
  if (Taps >= Goal()) LevelCompleted();
}

void TapGameManager::OnNext() {
  if (MenuManagerBase* menus = MenuManagerBase::Instance())
    menus->CloseMenuScreen(TessalySDKSlim::ShortTypeName(typeid(WonScreen)));
  ResetLevel();
}

void TapGameManager::LevelLoaded() {
  Taps = 0;
  ShowCount();
  GameManagerBase::LevelLoaded();
}

void TapGameManager::LevelCompleted() {
  GameManagerBase::LevelCompleted();
  TapStore* store = TapStore::Instance();
  const int level = store ? store->CurrentLevel() : 0;
  if (store) store->SetCurrentLevel(level + 1);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    // Level numbers in the event start at 1: a stored level of 0 is reported as "1".
    const std::array<AnalyticsManager::Param, 1> params = {analytics->kv("Taps", Taps)};
    analytics->LogEvent("TapLevelWon", "Level", std::to_string(level + 1),
                        static_cast<std::int64_t>(Taps), params);
  }
  if (MenuManagerBase* menus = MenuManagerBase::Instance())
    menus->OpenMenuScreen(TessalySDKSlim::ShortTypeName(typeid(WonScreen)));
}

void TapGameManager::ShowCount() {
  if (Counter) Counter->SetText(std::to_string(Taps) + " / " + std::to_string(Goal()));
}

}  // namespace tap
