/*
 * Remembers the tagged bullet that entered the trigger and mirrors it to the linked
 * CylenderRotator, ignoring other tags.
 */
#include "game/duel/collision_detector.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/duel/cylender_rotator.h"

void CollisionDetector::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& object = other.sceneObject();
  if (object.tag != k_BulletTag) return;
  CurrentBullet = &object;
  // The link is optional; without it only this component's own pointer is set.
  if (CylenderRotator* cylinder = Cylender.get()) cylinder->CurrentBullet = &object;
}

void CollisionDetector::OnTriggerExit(engine::Collider& other) {
  if (other.sceneObject().tag != k_BulletTag) return;
  CurrentBullet = nullptr;
  if (CylenderRotator* cylinder = Cylender.get()) cylinder->CurrentBullet = nullptr;
}
