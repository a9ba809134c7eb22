#include "src/storage/storage_manager.h"

#include "engine/platform/prefs.h"
#include "src/framework/game_config.h"

namespace TessalySDKSlim {

int StorageManager::PlayerMoney() const {
  if (Prefs().HasKey("PlayerMoney")) return Prefs().GetInt("PlayerMoney", 0);
  // Without the configuration asset (already reported by its accessor) a new player starts
  // with the configuration's own default rather than with nothing.
  const GameConfig* config = GameConfig::Instance();
  return config ? config->GamePlay.InitialMoney : GamePlayVariablesEditor{}.InitialMoney;
}

void StorageManager::SetPlayerMoney(int value) {
  Prefs().SetInt("PlayerMoney", value);
}

int StorageManager::ExtendedVariablePersistent() const {
  return Prefs().GetInt("ExtendedVariablePersistent", 1);
}

void StorageManager::SetExtendedVariablePersistent(int value) {
  Prefs().SetInt("ExtendedVariablePersistent", value);
}

}  // namespace TessalySDKSlim
