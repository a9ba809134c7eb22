// The browser keeps the persistent data folder (/data, IDBFS) in memory; the page's script
// (Module.gameSyncData) writes it back to IndexedDB, one write-back at a time.
#include <emscripten/emscripten.h>

#include "engine/platform/persistent_sync.h"

namespace engine {

namespace {
// clang-format off: the body is JavaScript
EM_JS(void, RequestDataSync, (), {
  if (Module.gameSyncData) Module.gameSyncData();
});
// clang-format on
}  // namespace

void SyncPersistentData() {
  RequestDataSync();
}

}  // namespace engine
