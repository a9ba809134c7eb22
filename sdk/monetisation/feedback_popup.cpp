/*
 * Decides whether the feedback popup opens on the current level, using a level list read from JSON
 * and the last level it opened on, which is kept in prefs.
 */
#include "sdk/monetisation/feedback_popup.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "sdk/base/asset_fields.h"
#include "sdk/monetisation/sdk_access.h"
#include "sdk/storage/storage_manager_base.h"

namespace TessalySDKSlim {

// Without a current world this reads 0 and SetLastLevelShown stores nothing.
int FeedbackPopupOpenBasicLogic::m_LastLevelShown() const {
  engine::World* world = engine::World::Current();
  return world ? world->prefs().GetInt(k_LastLevelShownKey, 0) : 0;
}

void FeedbackPopupOpenBasicLogic::SetLastLevelShown(int i_Level) {
  if (engine::World* world = engine::World::Current())
    world->prefs().SetInt(k_LastLevelShownKey, i_Level);
}

// A true answer also records the level, so asking again on the same level gives false; call it
// only when the popup will really open. One level is remembered: with 5 and 10 listed, opening on
// 10 forgets 5.
bool FeedbackPopupOpenBasicLogic::ShouldOpen() {
  StorageManagerBase* store = FindManager(&ManagersBase::Storage);
  const int level = store ? store->CurrentLevel() : 0;
  if (std::find(OpenOnLevels.begin(), OpenOnLevels.end(), level) == OpenOnLevels.end())
    return false;
  if (m_LastLevelShown() == level) return false;
  SetLastLevelShown(level);
  return true;
}

void from_json(const nlohmann::json& j, FeedbackPopupOpenBasicLogic& v) {
  AssetFields::PathScope scope{FeedbackPopupOpenBasicLogic::k_AssetType};
  AssetFields::Read(j, "OpenOnLevels", v.OpenOnLevels);
}

}  // namespace TessalySDKSlim
