/*
 * Typed values are read from and written to the current world's preference store on each call,
 * with nothing cached; without a world, reads give the default and writes are dropped.
 */
#include "src/remote/firebase_remote_config.h"

#include "engine/core/world.h"
#include "engine/platform/prefs.h"

namespace TessalySDKSlim {

int FirebaseIntValue::Value() const {
  engine::World* world = engine::World::Current();
  return world ? world->prefs().GetInt(Key, m_DefaultValue) : m_DefaultValue;
}

void FirebaseIntValue::SetValue(int value) const {
  if (engine::World* world = engine::World::Current()) world->prefs().SetInt(Key, value);
}

bool FirebaseBoolValue::Value() const {
  engine::World* world = engine::World::Current();
  if (!world) return m_DefaultValue;
  // The default goes in as 1 or 0, so an absent key passes through the same comparison; a stored 2
  // reads as false.
  return world->prefs().GetInt(Key, m_DefaultValue ? 1 : 0) == 1;
}

void FirebaseBoolValue::SetValue(bool value) const {
  if (engine::World* world = engine::World::Current()) world->prefs().SetInt(Key, value ? 1 : 0);
}

}  // namespace TessalySDKSlim
