/*
 * Leaves a single, randomly picked child of the node active when the component starts.
 */
#include "game/duel/select_random_skin.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

void SelectRandomSkin::OnStart() {
  RandomSkin();
}

void SelectRandomSkin::RandomSkin() {
  const auto& looks = node().children();
  if (looks.empty()) return;
  for (engine::Node* look : looks) look->sceneObject().SetActive(false);
  // The index below relies on Range leaving out its upper bound: 3 children give 0, 1 or 2.
  const int pick = world().random().Range(0, static_cast<int>(looks.size()));
  looks[static_cast<std::size_t>(pick)]->sceneObject().SetActive(true);
}
