#pragma once
// The game's player state store: the SDK's store plus the player's money and a spare value.
#include "sdk/storage/storage_manager_base.h"

namespace TessalySDKSlim {

class StorageManager : public StorageManagerBase {
 public:
  /// "PlayerMoney"; while never written, GameConfig's GamePlay.InitialMoney as it is now.
  int PlayerMoney() const;
  void SetPlayerMoney(int value);
  /// "ExtendedVariablePersistent", default 1.
  int ExtendedVariablePersistent() const;
  void SetExtendedVariablePersistent(int value);

  // ---- kept for compatibility: part of the interface callers may use; nothing here reads or
  // calls them ----
  /// Spare session value; nothing reads it.
  int ExtendedVariableNonPersistent = 0;
};

}  // namespace TessalySDKSlim
