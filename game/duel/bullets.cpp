/*
 * Steps backwards through the child nodes, deactivating one per call.
 */
#include "game/duel/bullets.h"

#include "engine/core/scene_object.h"

void Bullets::DeclareCallables(Callables& c) {
  c.Add("RemoveBullet", [this] { RemoveBullet(); });
}

void Bullets::OnStart() {
  // Without children this gives -1, which RemoveBullet treats as empty.
  CurrentBulletIndex = node().childCount() - 1;
}

void Bullets::RemoveBullet() {
  if (CurrentBulletIndex < 0) return;
  if (engine::Node* bullet = node().GetChild(CurrentBulletIndex))
    bullet->sceneObject().SetActive(false);
  CurrentBulletIndex -= 1;
}
