/*
 * Within a scope opened on the given world, names for each of five manager bases the derived class
 * to build on demand. The scope has to stand first, since the registrations take no world
 * themselves.
 */
#include "game/duel/game_managers.h"

#include "game/duel/game_manager.h"
#include "game/duel/storage_manager.h"

namespace TessalySDKSlim {

void RegisterManagerTypes(engine::World& world) {
  engine::World::Scope scope(world);
  StorageManagerBase::UseOnDemandType<StorageManager>();
  GameManagerV1::GameManagerBase::UseOnDemandType<GameManager>();
  SoundManagerV1::SoundManagerBase::UseOnDemandType<SoundManagerV1::SoundManager>();
  MenuManagerV1::MenuManagerBase::UseOnDemandType<MenuManagerV1::MenuManager>();
  PoolManagerBase::UseOnDemandType<PoolManager>();
}

}  // namespace TessalySDKSlim
