/*
 * Implements the registry's scene-facing side: start-up applies the debug setting to the log,
 * Reset links managers found in the subtree, and the simulation calls drive the game manager
 * through its level steps. The header only forward-declares the manager types, so their headers
 * are included here.
 */
#include "sdk/base/managers.h"

#include "sdk/analytics/analytics_manager.h"
#include "sdk/base/game_manager_base.h"
#include "sdk/base/game_settings.h"
#include "sdk/monetisation/ads_manager.h"
#include "sdk/analytics/interaction_manager.h"
#include "sdk/presentation/haptic_manager.h"
#include "sdk/presentation/splash_screen_manager.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/storage_manager_base.h"

namespace TessalySDKSlim {

namespace {
template <class M>
void FillFromSubtree(const engine::Component& registry, engine::Ref<M>& slot) {
  // A filled slot is left alone, so running Reset again only touches slots that are still empty.
  if (!slot) slot = registry.GetComponentInChildren<M>();
}
}  // namespace

void ManagersBase::OnAwakeEvent() {
  Singleton<Managers>::OnAwakeEvent();
  // Without the settings asset (its error line is already out) the output stays as it is, so
  // that the missing asset can be seen.
  if (GameSettings* settings = GameSettings::Instance())
    world().log().SetEnabled(settings->General.IsDebugEnabled);
}

void ManagersBase::Reset() {
  FillFromSubtree(*this, SplashScreen);
  FillFromSubtree(*this, Ads);
  FillFromSubtree(*this, Analytics);
  FillFromSubtree(*this, RemoteSettings);
  FillFromSubtree(*this, Storage);
  FillFromSubtree(*this, GameManager);
  FillFromSubtree(*this, HapticManager);
  FillFromSubtree(*this, InteractionManager);
}

void ManagersBase::ReloadScene() {
  world().LoadScene(world().activeSceneName());
}

void ManagersBase::SimulateLevelFailed() {
  // ResolveManager can create the game manager when the slot is empty, so this call may have that
  // side effect.
  if (auto* game = ResolveManager(&ManagersBase::GameManager)) game->GameOver(true);
}

void ManagersBase::SimulateLevelCompleted() {
  if (auto* game = ResolveManager(&ManagersBase::GameManager)) {
    // Completion comes first, so it runs on the finished level before ResetLevel.
    game->LevelCompleted();
    game->ResetLevel();
  }
}

}  // namespace TessalySDKSlim
