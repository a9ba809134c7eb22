#include "game/duel/storage_manager.h"

#include "engine/platform/prefs.h"
#include "game/duel/game_config.h"

namespace TessalySDKSlim {

int StorageManager::PlayerMoney() const {
  // Without the configuration asset (already reported by its accessor) a new player starts
  // with the configuration's own default rather than with nothing. A key of another type
  // reads as that default too, as every other wrongly typed key does.
  return Prefs().GetInt("PlayerMoney", GameConfig::GamePlayOrDefaults().InitialMoney);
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
