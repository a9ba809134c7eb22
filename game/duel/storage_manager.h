#pragma once
// The duel's player state store: the SDK's store plus the player's money and a spare value.
// The SDK reaches the store as StorageManagerBase; the duel's code reaches this class through
// its own accessor, which also makes a missing store a StorageManager.
#include "sdk/storage/storage_manager_base.h"

namespace TessalySDKSlim {

class StorageManager : public StorageManagerBase {
 public:
  /// The store as the duel's class: found, or created as a StorageManager; nullptr when the
  /// live store is the SDK's plain one or none can be had.
  static StorageManager* Instance() { return DerivedInstance<StorageManager>(); }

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
