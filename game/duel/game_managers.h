#pragma once
// The duel's sound, menu and pool managers: the SDK's, unchanged. Each is reached through its
// own accessor, which also makes a missing manager of the duel's class; RegisterManagerTypes
// has every on-demand creation of a world make the duel's classes.
#include "engine/core/world.h"
#include "sdk/base/singleton.h"
#include "sdk/presentation/menu_manager_base.h"
#include "sdk/presentation/pool_manager_base.h"
#include "sdk/presentation/sound_manager_base.h"

namespace TessalySDKSlim::SoundManagerV1 {

class SoundManager : public SoundManagerBase {
 public:
  /// The sound manager as the duel's class (nullptr when the live one is not).
  static SoundManager* Instance() { return DerivedInstance<SoundManager>(); }
};

}  // namespace TessalySDKSlim::SoundManagerV1

namespace TessalySDKSlim::MenuManagerV1 {

class MenuManager : public MenuManagerBase {
 public:
  /// The menu manager as the duel's class (nullptr when the live one is not).
  static MenuManager* Instance() { return DerivedInstance<MenuManager>(); }
};

}  // namespace TessalySDKSlim::MenuManagerV1

namespace TessalySDKSlim {

class PoolManager : public PoolManagerBase {
 public:
  /// The pool as the duel's class (nullptr when the live one is not).
  static PoolManager* Instance() { return DerivedInstance<PoolManager>(); }
};

/// Makes the accessors of `world` create the duel's five manager classes on demand (the
/// store, the game manager, sound, menus and the pool), whichever is asked for first.
void RegisterManagerTypes(engine::World& world);

}  // namespace TessalySDKSlim
