/*
 * Launches its object once at start, then destroys it on a timer, collision or trigger, whichever
 * comes first.
 */
#include "game/duel/bullet_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

void BulletScript::DeclareCallables(Callables& c) {
  c.Add("DestroyBullet", [this] { world().Destroy(sceneObject()); });
}

void BulletScript::OnStart() {
  if (engine::Rigidbody* body = Body.get())
    body->AddForce(node().forward() * k_Impulse, engine::ForceMode::Impulse);
  // The name must match the one registered in DeclareCallables.
  Invoke("DestroyBullet", k_LifeSeconds);
}

void BulletScript::OnCollisionEnter(const engine::Collision&) {
  world().Destroy(sceneObject());
}

void BulletScript::OnTriggerEnter(engine::Collider&) {
  world().Destroy(sceneObject());
}
