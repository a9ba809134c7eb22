// The duel's player state store: the money and the spare values beside the SDK's store, and
// how the store reaches the duel's class.
#include <gmock/gmock.h>

#include "engine/platform/prefs.h"
#include "game/duel/game_config.h"
#include "game/duel/storage_manager.h"
#include "sdk/storage/local_clock.h"
#include "support/harness.h"

using namespace TessalySDKSlim;

namespace {

class StorageTest : public support::TestWorld {
 protected:
  // A launch: the clock set, then the store created as a scene creates it.
  StorageManager& Launch(DateTime now) {
    world->Service<LocalClock>().Freeze(now);
    return world->CreateObject("Storage").AddComponent<StorageManager>();
  }
  const DateTime day1 = *DateTime::FromParts(2024, 3, 10, 12, 0, 0);
};

TEST_F(StorageTest, TheDuelsValuesAreReadButNeverWrittenBack) {
  StorageManager& store = Launch(day1);
  EXPECT_EQ(store.PlayerMoney(), GameConfig::Instance()->GamePlay.InitialMoney);
  EXPECT_EQ(store.ExtendedVariablePersistent(), 1);
  EXPECT_EQ(store.ExtendedVariableNonPersistent, 0);
  for (const char* key : {"PlayerMoney", "ExtendedVariablePersistent"})
    EXPECT_FALSE(world->prefs().HasKey(key)) << key;
}

TEST_F(StorageTest, MoneyFollowsTheConfiguredInitialMoneyUntilItIsFirstWritten) {
  StorageManager& store = Launch(day1);
  GameConfig::Instance()->GamePlay.InitialMoney = 5000;
  EXPECT_EQ(store.PlayerMoney(), 5000);
  store.SetPlayerMoney(1200);
  GameConfig::Instance()->GamePlay.InitialMoney = 9000;
  EXPECT_EQ(store.PlayerMoney(), 1200);

  Relaunch();
  EXPECT_EQ(Launch(day1).PlayerMoney(), 1200);
}

TEST_F(StorageTest, MoneyStoredAsAnotherTypeReadsAsTheInitialMoney) {
  StorageManager& store = Launch(day1);
  GameConfig::Instance()->GamePlay.InitialMoney = 5000;
  world->prefs().SetString("PlayerMoney", "lots");
  EXPECT_EQ(store.PlayerMoney(), 5000);
  world->prefs().SetFloat("PlayerMoney", 12.5f);
  EXPECT_EQ(store.PlayerMoney(), 5000);
  store.SetPlayerMoney(1200);  // the next write repairs the key
  EXPECT_EQ(store.PlayerMoney(), 1200);
}

TEST_F(StorageTest, TheSdksAccessorMakesAMissingStoreTheDuelsOnceRegistered) {
  // The SDK's own code asks for StorageManagerBase: without a registration it gets the plain
  // store, which the duel's accessor does not take for its own.
  StorageManagerBase* plain = StorageManagerBase::Instance();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<StorageManager*>(plain), nullptr);
  EXPECT_EQ(StorageManager::Instance(), nullptr);

  Relaunch();
  // The duel's accessor registers its class, so whichever side asks first gets a StorageManager.
  StorageManager* store = StorageManager::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(StorageManagerBase::Instance(), store);
  EXPECT_EQ(store->name(), "[Singleton] TessalySDKSlim.StorageManager");
  EXPECT_EQ(store->GameLaunchCount(), 2);  // its start-up ran (the second launch): the SDK's part
}

}  // namespace
