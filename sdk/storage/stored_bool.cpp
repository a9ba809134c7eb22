/*
 * Reads and writes flags in the current world's preferences; without a world, a read gives the
 * default and a write is dropped.
 */
#include "sdk/storage/stored_bool.h"

#include "engine/core/world.h"
#include "engine/platform/prefs.h"

namespace TessalySDKSlim {

bool StoredBool::GetBool(std::string_view key, bool i_Default) {
  engine::World* world = engine::World::Current();
  if (!world || !world->prefs().HasKey(key)) return i_Default;
  // A stored 2 reads as false.
  return world->prefs().GetInt(key, 0) == 1;
}

void StoredBool::SetBool(std::string_view key, bool state) {
  if (engine::World* world = engine::World::Current()) world->prefs().SetInt(key, state ? 1 : 0);
}

}  // namespace TessalySDKSlim
