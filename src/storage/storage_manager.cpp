#include "src/storage/storage_manager.h"

#include "engine/platform/prefs.h"
#include "src/framework/game_config.h"

namespace TessalySDKSlim {

int StorageManager::PlayerMoney() const {
  // Without the configuration asset (already reported by its accessor) a new player starts
  // with the configuration's own default rather than with nothing. A key of another type
  // reads as that default too, as every other wrongly typed key does.
  const GameConfig* config = GameConfig::Instance();
  const int initial =
      config ? config->GamePlay.InitialMoney : GamePlayVariablesEditor{}.InitialMoney;
  return Prefs().GetInt("PlayerMoney", initial);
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
