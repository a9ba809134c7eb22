#include "game/duel/weight_controller.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/duel/storage_manager.h"

void WeightController::OnStart() {
  const int n = node().childCount();
  if (n == 0) return;
  TessalySDKSlim::StorageManager* store = TessalySDKSlim::StorageManager::Instance();
  const int level = store ? store->CurrentLevel() : 0;
  const int shown = level < n - 1 ? level + 1 : n - 1;
  // A negative level has no variant of its own; the first one stands in.
  if (engine::Node* variant = node().GetChild(std::max(shown, 0)))
    variant->sceneObject().SetActive(true);
}
