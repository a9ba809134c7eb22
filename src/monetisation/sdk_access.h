#pragma once
// How the monetisation components reach the other managers without making any: the registry's
// reference when it is set, else the registered or first active instance. A manager created on
// demand here would run its own start-up work (count a launch, start the services), which a
// popup or an ad screen must never cause.
#include "engine/core/world.h"
#include "src/framework/managers.h"

namespace TessalySDKSlim {

class FirebaseRemoteConfig;

template <class M>
M* FindManager(engine::Ref<M> ManagersBase::*slot) {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  Managers* registry =
      Managers::IsInstanceNull() ? world->FindFirstOfType<Managers>() : Managers::Instance();
  if (registry)
    if (M* m = (registry->*slot).get()) return m;
  if (!M::IsInstanceNull()) return M::Instance();
  return world->FindFirstOfType<M>();
}

/// The remote settings manager's typed values; without one, values with the same keys and
/// local defaults (the values themselves live in the preference store either way).
const FirebaseRemoteConfig& RemoteValues();

}  // namespace TessalySDKSlim
