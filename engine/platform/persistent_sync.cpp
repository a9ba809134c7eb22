#include "engine/platform/persistent_sync.h"

namespace engine {

// Files written natively are already where the next launch reads them.
void SyncPersistentData() {}

}  // namespace engine
